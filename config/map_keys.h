// The names a map file may read: the editor switches (keys) that give a
// text or a number of the variable store, and the binary switches that are
// single bits of a store word.
#pragma once

#include <cstdint>

enum MapKeyKind : uint8_t { MAP_KEY_STRING, MAP_KEY_NUMBER };

struct MapKey {
  const char* name;
  uint8_t kind;
  uint8_t id;  // VarStore id
};

struct MapSwitch {
  const char* name;
  uint8_t id;   // VarStore id of the word
  uint8_t bit;  // 0 is the lowest
};

// Null when no entry has that name (letters compare regardless of case).
const MapKey* FindMapKey(const char* name);
const MapSwitch* FindMapSwitch(const char* name);
// Whether the switch's bit is set in its store word.
bool MapSwitchOn(const MapSwitch& entry);
