/*
 * Finds a key's entry by linear search in an end-marked section; a character with no exact entry
 * is found by direct indexing with its byte.
 */
#include "editor/key_sections.h"

namespace {

const KeyMapEntry* FindExact(const KeyMapEntry* section, KeyCode key) {
  for (const KeyMapEntry* entry = section; entry->key != kKeyMapEnd; ++entry) {
    if (entry->key == key) return entry;
  }
  return nullptr;
}

}  // namespace

const KeyMapEntry* DesignedKeyLookup(KeyCode key) {
  uint8_t character = static_cast<uint8_t>(key & 0xFF);
  if (character == 0) return FindExact(kExtendedKeys, key);
  const KeyMapEntry* exact = FindExact(kExactKeys, key);
  return exact ? exact : &kCharacterKeys[character];
}
