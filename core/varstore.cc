#include "core/varstore.h"

#include <cstring>
#include <utility>

#include "core/heap.h"

const uint8_t kVarZero[4] = {0, 0, 0, 0};

namespace {

// Every block carries kPad zero bytes after the stored ones, so that a
// number read at the pointer never runs past a short value from a damaged
// profile and every value reads as a terminated string.
constexpr size_t kPad = 4;
// A profile record's length is 16 bits.
constexpr size_t kMaxLength = 0xFFFF;

struct VarSlot {
  uint8_t* data = nullptr;
  size_t length = 0;
};

VarSlot slots[kVarSlots];

bool InRange(int id) {
  return id >= 0 && id <= kVarMaxId;
}

}  // namespace

const void* VarGet(int id, const void* def) {
  if (!InRange(id)) return nullptr;
  return slots[id].data ? slots[id].data : def;
}

bool VarSet(int id, const void* data, size_t length) {
  if (!InRange(id)) return false;
  uint8_t* copy = nullptr;
  if (data) {
    if (length > kMaxLength) return false;
    copy = static_cast<uint8_t*>(MemAlloc(length + kPad));
    if (!copy) return false;
    std::memcpy(copy, data, length);
    std::memset(copy + length, 0, kPad);
  }
  MemFree(slots[id].data);
  slots[id].data = copy;
  slots[id].length = data ? length : 0;
  return true;
}

void VarSwap(int a, int b) {
  if (InRange(a) && InRange(b)) std::swap(slots[a], slots[b]);
}

size_t VarLength(int id) {
  return InRange(id) ? slots[id].length : 0;
}

void VarClear() {
  for (VarSlot& slot : slots) {
    MemFree(slot.data);
    slot = VarSlot{};
  }
}

// A value shorter than the number reads with zero high bytes (the padding).
uint16_t VarGetWord(int id, uint16_t def) {
  if (!InRange(id) || !slots[id].data) return def;
  const uint8_t* p = slots[id].data;
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t VarGetLong(int id, uint32_t def) {
  if (!InRange(id) || !slots[id].data) return def;
  const uint8_t* p = slots[id].data;
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// A value without its terminator (a damaged profile) reads up to its end.
const char* VarGetString(int id, const char* def) {
  if (!InRange(id) || !slots[id].data) return def;
  return reinterpret_cast<const char*>(slots[id].data);
}

bool VarSetWord(int id, uint16_t value) {
  uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  return VarSet(id, bytes, sizeof bytes);
}

bool VarSetLong(int id, uint32_t value) {
  uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                      static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return VarSet(id, bytes, sizeof bytes);
}

bool VarSetString(int id, const char* text) {
  return VarSet(id, text, std::strlen(text) + 1);
}
