// The designed key map: every key code the editor knows, with its printable
// name and its command. It is constant data in three sections:
//   1. exact key codes, searched linearly, ended by kKeyMapEnd;
//   2. one entry per character byte 1..255 for every other code carrying
//      that character, whatever its scan code (key field 0xFF00 + c);
//   3. codes whose character byte is 0, searched linearly, ended by
//      kKeyMapEnd.
// Names may hold the prefix bytes 1 "num", 2 "ctrl+", 3 "shift+", 4 "alt+".
#pragma once

#include <cstdint>

#include "editor/command.h"

struct KeyMapEntry {
  uint16_t key;
  const char* name;
  CommandHandler command;  // null: the key is named but unassigned
};

constexpr uint16_t kKeyMapEnd = 0xFFFF;
constexpr int kExactKeyCount = 50;
constexpr int kExtendedKeyCount = 107;

// Section 1 (kExactKeyCount entries and the end marker); section 2 indexed
// by the character byte, entry 0 being the end marker; section 3
// (kExtendedKeyCount entries and the end marker).
extern const KeyMapEntry kExactKeys[];
extern const KeyMapEntry* const kCharacterKeys;
extern const KeyMapEntry kExtendedKeys[];

// The entry for key in the designed map, whichever map is in use: a
// character byte 0 is looked up in section 3 (null when absent); otherwise
// section 1, else section 2's entry for the character (always present).
const KeyMapEntry* DesignedKeyLookup(KeyCode key);
