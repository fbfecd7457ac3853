#include "editor/key_map.h"

#include <cstring>

#include "editor/common_keys.h"

namespace {

const char* const kPrefix[] = {"num", "ctrl+", "shift+", "alt+"};
constexpr size_t kPrefixLimit = 7;

const KeyMapEntry* FindExact(const KeyMapEntry* section, KeyCode key) {
  for (const KeyMapEntry* entry = section; entry->key != kKeyMapEnd; ++entry) {
    if (entry->key == key) return entry;
  }
  return nullptr;
}

}  // namespace

const KeyMapEntry* KeyLookup(KeyCode key) {
  return KeyLookupIn(key, CommonKeysInUse());
}

const KeyMapEntry* DesignedKeyLookup(KeyCode key) {
  uint8_t character = static_cast<uint8_t>(key & 0xFF);
  if (character == 0) return FindExact(kExtendedKeys, key);
  const KeyMapEntry* exact = FindExact(kExactKeys, key);
  return exact ? exact : &kCharacterKeys[character];
}

void KeyName(KeyCode key, char* dest) {
  const KeyMapEntry* entry = KeyLookup(key);
  // Keys only the Common keys map has are named in either map.
  if (!entry) entry = KeyLookupIn(key, true);
  const char* name = entry ? entry->name : "<unknown key>";
  size_t out = 0;
  for (const auto* p = reinterpret_cast<const uint8_t*>(name); *p && out < kKeyNameSize - 1; ++p) {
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
