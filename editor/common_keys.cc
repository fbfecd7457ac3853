#include "editor/common_keys.h"

#include "editor/editor_options.h"

bool CommonKeysInUse() {
  return EditorOptions() & OPT_COMMON_KEYS;
}

const KeyMapEntry* KeyLookupIn(KeyCode key, bool common) {
  const KeyMapEntry* designed = DesignedKeyLookup(key);
  if (!common) return designed;
  uint8_t character = static_cast<uint8_t>(key & 0xFF);
  // A control character is its key whatever the scan code, as in the
  // designed map's section of characters.
  bool byCharacter =
      character >= 0x01 && character < 0x20 && designed == &kCharacterKeys[character];
  for (const KeyMapEntry* e = kCommonEditorKeys; e->key != kKeyMapEnd; ++e) {
    if (e->key == key || (byCharacter && (e->key & 0xFF) == character)) return e;
  }
  return designed;
}
