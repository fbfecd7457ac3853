// The variable store: 207 numbered slots, each empty or owning a heap copy
// of the bytes its owner put there. The profile is a dump of the store.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kVarSlots = 207;
constexpr int kVarMaxId = kVarSlots - 1;

// Four zero bytes: an empty number slot reads 0, an empty string slot "".
extern const uint8_t kVarZero[4];

// The stored value, def when the slot is empty, null when id is above 206.
// Valid until the slot is next set. At least four zero bytes follow the
// stored ones, so a number read there never runs past a short value.
const void* VarGet(int id, const void* def);
// Copies length bytes of data into the slot (null data empties it). False
// for an id above 206, for more than 65,535 bytes (a profile record could
// not hold them) or when the copy cannot be allocated; the slot then keeps
// its old value.
bool VarSet(int id, const void* data, size_t length);
void VarSwap(int a, int b);
// Length the slot was set with, 0 when empty or out of range.
size_t VarLength(int id);
// Empties every slot.
void VarClear();

// Convenience readers for the conventions of the store.
uint16_t VarGetWord(int id, uint16_t def = 0);
uint32_t VarGetLong(int id, uint32_t def = 0);
const char* VarGetString(int id, const char* def = "");
bool VarSetWord(int id, uint16_t value);
bool VarSetLong(int id, uint32_t value);
bool VarSetString(int id, const char* text);
