/*
 * Finds a key in the map in use and spells out its name by replacing prefix bytes 1 to 4 with
 * words.
 */
#include "editor/key_map.h"

#include "editor/common_keys.h"

namespace {

const char* const kPrefix[] = {"num", "ctrl+", "shift+", "alt+"};
constexpr size_t kPrefixLimit = 7;

}  // namespace

const KeyMapEntry* KeyLookup(KeyCode key) {
  return KeyLookupIn(key, CommonKeysInUse());
}

void KeyName(KeyCode key, char* dest) {
  const KeyMapEntry* entry = KeyLookup(key);
  // Keys only the Common keys map has are named in either map.
  if (!entry) entry = KeyLookupIn(key, true);
  const char* name = entry ? entry->name : "<unknown key>";
  size_t out = 0;
  for (const auto* p = reinterpret_cast<const uint8_t*>(name); *p && out < kKeyNameSize - 1; ++p) {
    // Byte 2 followed by "x" comes out as "ctrl+x". Both loops stop one short of kKeyNameSize to
    // leave room for the terminator.
    if (*p >= 1 && *p <= 4) {
      const char* prefix = kPrefix[*p - 1];
      for (size_t i = 0; prefix[i] && i < kPrefixLimit && out < kKeyNameSize - 1; ++i) {
        dest[out++] = prefix[i];
      }
    } else {
      dest[out++] = static_cast<char>(*p);
    }
  }
  dest[out] = '\0';
}
