#include "editor/file_slots.h"

#include <cstring>

#include "core/dos/dos.h"
#include "core/varstore.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/temp_files.h"
#include "storage/save_file.h"

namespace {

bool InRange(int slot) {
  return slot >= 0 && slot < kFileSlots;
}

void PutWord(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

uint16_t GetWord(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

const char* SlotPath(int slot) {
  return InRange(slot) ? VarGetString(kVarSlotPath + slot) : "";
}

bool SlotInUse(int slot) {
  return *SlotPath(slot) != '\0';
}

int FindSlot(const char* path) {
  for (int s = 0; s < kFileSlots; ++s) {
    if (SlotInUse(s) && std::strcmp(SlotPath(s), path) == 0) return s;
  }
  return -1;
}

int FirstFreeSlot() {
  for (int s = 0; s < kFileSlots; ++s) {
    if (!SlotInUse(s)) return s;
  }
  return -1;
}

void FreeSlot(int slot) {
  if (!InRange(slot)) return;
  DeleteTempFile(VarGetString(kVarSlotVirtualFile + slot));
  VarSet(kVarSlotVirtualFile + slot, nullptr, 0);
  VarSet(kVarSlotView + slot, nullptr, 0);
  VarSet(kVarSlotPath + slot, nullptr, 0);
}

bool SaveViewState() {
  if ((BufferFlags & BUF_PSEUDO_FILE) || !InRange(currentSlot)) return false;
  const uint16_t words[] = {View.cursorColumn, View.cursorLine, View.leftColumn,
                            View.topLine,      View.markColumn, View.markLine};
  uint8_t bytes[kSlotViewBytes];
  for (int i = 0; i < 6; ++i) PutWord(bytes + 2 * i, words[i]);
  return VarSet(kVarSlotView + currentSlot, bytes, sizeof bytes);
}

void RestoreViewState() {
  RedrawMarks = 1;
  RedrawAll = 1;
  ViewPosition& position = View;
  position = ViewPosition{};
  if (!InRange(currentSlot) || VarLength(kVarSlotView + currentSlot) < kSlotViewBytes) return;
  auto* p = static_cast<const uint8_t*>(VarGet(kVarSlotView + currentSlot, nullptr));
  position.cursorColumn = GetWord(p);
  position.cursorLine = GetWord(p + 2);
  position.leftColumn = GetWord(p + 4);
  position.topLine = GetWord(p + 6);
  position.markColumn = GetWord(p + 8);
  position.markLine = GetWord(p + 10);
}

bool CloseSlot(int slot) {
  bool changed = BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY);
  if ((changed && slot == currentSlot) || (BufferFlags & BUF_PSEUDO_FILE)) {
    if (!SaveFile(SAVE_IF_MODIFIED)) return false;
  }
  FreeSlot(slot);
  return true;
}
