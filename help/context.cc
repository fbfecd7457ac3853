#include "help/context.h"

#include <cstdint>
#include <cstring>

#include "core/heap.h"

namespace {

// A push that found no memory still has its pop coming: it is counted on
// the entry below it (or on the empty stack), so that the pop that matches
// it takes nothing that belongs to an outer window.
struct ContextEntry {
  uint16_t topic;
  uint16_t lostAbove;
};

void* top = nullptr;
uint16_t lostOnEmpty = 0;

ContextEntry ReadTop() {
  ContextEntry entry;
  std::memcpy(&entry, top, sizeof entry);
  return entry;
}

void WriteTop(const ContextEntry& entry) {
  std::memcpy(top, &entry, sizeof entry);
}

}  // namespace

void PushHelpContext(int topic) {
  ContextEntry entry{static_cast<uint16_t>(topic), 0};
  void* pushed = ChainPush(top, &entry, sizeof entry);
  if (pushed) {
    top = pushed;
    return;
  }
  if (!top) {
    ++lostOnEmpty;
    return;
  }
  ContextEntry below = ReadTop();
  ++below.lostAbove;
  WriteTop(below);
}

int PopHelpContext() {
  if (!top) {
    if (lostOnEmpty) --lostOnEmpty;
    return 0;
  }
  ContextEntry entry = ReadTop();
  if (entry.lostAbove) {
    --entry.lostAbove;
    WriteTop(entry);
    return 0;
  }
  top = ChainPop(top);
  return entry.topic;
}

int CurrentHelpContext() {
  return top ? ReadTop().topic : -1;
}

void ClearHelpContext() {
  ChainFreeAll(top);
  top = nullptr;
  lostOnEmpty = 0;
}
