// The key map in use, the designed one (editor/key_sections.h) or the
// Common keys (editor/common_keys.h): a key's entry and its printable name.
#pragma once

#include <cstddef>

#include "editor/key_sections.h"

// KeyName's result fits this many bytes.
constexpr size_t kKeyNameSize = 80;

// The entry for key in the map in use: the Common keys map's own entry
// while it is chosen, else DesignedKeyLookup's.
const KeyMapEntry* KeyLookup(KeyCode key);
// The key's printable name with the prefixes spelled out; "<unknown key>"
// for a code no section holds. dest holds kKeyNameSize bytes.
void KeyName(KeyCode key, char* dest);
