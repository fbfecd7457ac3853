#include "shell/slot_order.h"

#include <cstring>

#include "core/varstore.h"
#include "editor/file_slots.h"
#include "storage/buffer.h"

namespace {

int Fold(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

uint16_t Exchanged(uint16_t slot, int a, int b) {
  if (slot == a) return static_cast<uint16_t>(b);
  if (slot == b) return static_cast<uint16_t>(a);
  return slot;
}

// Slots a and b trade their path, virtual file and view.
void ExchangeSlots(int a, int b) {
  VarSwap(kVarSlotPath + a, kVarSlotPath + b);
  VarSwap(kVarSlotVirtualFile + a, kVarSlotVirtualFile + b);
  VarSwap(kVarSlotView + a, kVarSlotView + b);
  currentSlot = Exchanged(currentSlot, a, b);
  previousSlot = Exchanged(previousSlot, a, b);
}

bool InRange(int slot) {
  return slot >= 0 && slot < kFileSlots;
}

}  // namespace

void MoveSlot(int from, int to) {
  if (!InRange(from) || !InRange(to)) return;
  int step = to > from ? 1 : -1;
  for (int i = from; i != to; i += step) ExchangeSlots(i, i + step);
}

int ComparePaths(const char* a, const char* b) {
  if (!*b) return -1;
  if (!*a) return 1;
  while (*a && *b && Fold(*a) == Fold(*b)) ++a, ++b;
  if (!*a || !*b) return 0;
  bool aDeeper = std::strchr(a, '/'), bDeeper = std::strchr(b, '/');
  if (aDeeper != bDeeper) return aDeeper ? 1 : -1;
  return Fold(*a) - Fold(*b);
}

void SortSlots() {
  // Bubble passes over 20 entries need far fewer exchanges than this; the
  // bound only keeps an inconsistent order from looping.
  int exchangesLeft = kFileSlots * kFileSlots * kFileSlots;
  for (int i = 0; i < kFileSlots - 1;) {
    if (ComparePaths(SlotPath(i), SlotPath(i + 1)) > 0 && exchangesLeft-- > 0) {
      ExchangeSlots(i, i + 1);
      i = 0;
    } else {
      ++i;
    }
  }
}
