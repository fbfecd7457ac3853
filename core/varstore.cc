#include "core/varstore.h"

#include <cstring>
#include <utility>

#include "storage/memory/heap.h"

const uint8_t kVarZero[4] = {0, 0, 0, 0};

namespace {

struct VarSlot {
  void* data = nullptr;
  size_t length = 0;
};

VarSlot slots[kVarSlots];

bool InRange(int id) { return id >= 0 && id <= kVarMaxId; }

}  // namespace

const void* VarGet(int id, const void* def) {
  if (!InRange(id)) return nullptr;
  return slots[id].data ? slots[id].data : def;
}

bool VarSet(int id, const void* data, size_t length) {
  if (!InRange(id)) return false;
  void* copy = nullptr;
  if (data) {
    copy = MemAlloc(length);
    if (!copy) return false;
    std::memcpy(copy, data, length);
  }
  MemFree(slots[id].data);
  slots[id].data = copy;
  slots[id].length = data ? length : 0;
  return true;
}

void VarSwap(int a, int b) {
  if (InRange(a) && InRange(b)) std::swap(slots[a], slots[b]);
}

size_t VarLength(int id) { return InRange(id) ? slots[id].length : 0; }

void VarClear() {
  for (VarSlot& slot : slots) {
    MemFree(slot.data);
    slot = VarSlot{};
  }
}

uint16_t VarGetWord(int id, uint16_t def) {
  if (!InRange(id) || !slots[id].data || slots[id].length < 2) return def;
  auto* p = static_cast<const uint8_t*>(slots[id].data);
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t VarGetLong(int id, uint32_t def) {
  if (!InRange(id) || !slots[id].data) return def;
  auto* p = static_cast<const uint8_t*>(slots[id].data);
  if (slots[id].length < 4) return slots[id].length >= 2 ? (p[0] | p[1] << 8) : def;
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

const char* VarGetString(int id, const char* def) {
  if (!InRange(id) || !slots[id].data || slots[id].length == 0) return def;
  auto* p = static_cast<const char*>(slots[id].data);
  // A stored string always ends in its terminator; guard against one that
  // does not (a damaged profile) by refusing it.
  if (p[slots[id].length - 1] != '\0') return def;
  return p;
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
