/*
 * Tracks the open files in numbered slots of the variable store, where a non-empty path is the one
 * sign that a slot is taken. SaveViewState and RestoreViewState share one byte layout and both act
 * on currentSlot, so a switch of files saves before currentSlot changes and restores after.
 * CloseSlot and SaveAsFile give up before touching a slot's ids when SaveFile fails.
 */
#include "editor/file_slots.h"

#include <cstring>

#include "core/dos/dos.h"
#include "core/varstore.h"
#include "editor/save_command.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/temp_files.h"
#include "storage/virtual_file.h"
#include "ui/ask_save_modified.h"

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
    // Without the in-use test an empty path would match the first free slot.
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
  // The temporary file's name is read from the id that the next line empties, so the deletion
  // comes first.
  DeleteTempFile(VarGetString(kVarSlotVirtualFile + slot));
  VarSet(kVarSlotVirtualFile + slot, nullptr, 0);
  VarSet(kVarSlotView + slot, nullptr, 0);
  VarSet(kVarSlotPath + slot, nullptr, 0);
}

bool SaveViewState() {
  if ((BufferFlags & BUF_PSEUDO_FILE) || !InRange(currentSlot)) return false;
  const uint32_t words[] = {View.cursorColumn, View.cursorLine, View.leftColumn,
                            View.topLine,      View.markColumn, View.markLine};
  uint8_t bytes[kSlotViewWideColumnsBytes];
  bool wideLines = false, wideColumns = false;
  for (int i = 0; i < 6; ++i) {
    PutWord(bytes + 2 * i, static_cast<uint16_t>(words[i]));
    bool wide = words[i] > 0xFFFF;
    if (i % 2) wideLines = wideLines || wide;
    else wideColumns = wideColumns || wide;
  }
  // The high words are filled in every time; length alone decides how much is stored. A cursorLine
  // of 70000 (0x11170) gives low word 4464 at byte 2 and high word 1 at byte 12, 18 bytes in all
  // while the columns are narrow.
  for (int i = 0; i < 3; ++i) {
    PutWord(bytes + kSlotViewBytes + 2 * i, static_cast<uint16_t>(words[2 * i + 1] >> 16));
    PutWord(bytes + kSlotViewWideBytes + 2 * i, static_cast<uint16_t>(words[2 * i] >> 16));
  }
  size_t length = wideColumns ? kSlotViewWideColumnsBytes
                  : wideLines ? kSlotViewWideBytes
                              : kSlotViewBytes;
  return VarSet(kVarSlotView + currentSlot, bytes, length);
}

void RestoreViewState() {
  RedrawMarks = 1;
  RedrawAll = 1;
  ViewPosition& position = View;
  position = ViewPosition{};
  size_t length = InRange(currentSlot) ? VarLength(kVarSlotView + currentSlot) : 0;
  if (length < kSlotViewBytes) return;
  auto* p = static_cast<const uint8_t*>(VarGet(kVarSlotView + currentSlot, nullptr));
  // Pair i starts at byte 4 * i, column before line: topLine (i = 1) has its low word at byte 6
  // and its high word at byte 14. In a 12-byte view the high words count as 0.
  auto line = [&](int i) {
    uint32_t high = length >= kSlotViewWideBytes ? GetWord(p + kSlotViewBytes + 2 * i) : 0;
    return GetWord(p + 4 * i + 2) | high << 16;
  };
  auto column = [&](int i) {
    uint32_t high =
        length >= kSlotViewWideColumnsBytes ? GetWord(p + kSlotViewWideBytes + 2 * i) : 0;
    return GetWord(p + 4 * i) | high << 16;
  };
  position.cursorColumn = column(0);
  position.cursorLine = line(0);
  position.leftColumn = column(1);
  position.topLine = line(1);
  position.markColumn = column(2);
  position.markLine = line(2);
}

bool CloseSlot(int slot) {
  bool changed = BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY);
  // currentSlot keeps its number while a pseudo file is in the buffer, so the flag has to be
  // checked too.
  bool shown = slot == currentSlot && !(BufferFlags & BUF_PSEUDO_FILE);
  if ((changed && shown) || (BufferFlags & BUF_PSEUDO_FILE)) {
    if (!SaveFile(SAVE_IF_MODIFIED)) return false;
  }
  // Edits not saved (No to the question, or kept in the slot's image since
  // an earlier No) go with the slot only when the user says so.
  bool unsaved =
      shown ? (BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY)) : VirtualFileModified(slot);
  if (unsaved && !AskDiscardChanges(SlotPath(slot))) return false;
  FreeSlot(slot);
  return true;
}

bool SaveAsFile() {
  // Asked before the save, which can give the buffer a name.
  bool untitled = (BufferFlags & BUF_PSEUDO_FILE) && !BufferFullName();
  if (!SaveFile(SAVE_AS)) return false;
  const char* name = BufferFullName();
  int slot = FirstFreeSlot();
  // The file is saved by now, so finding no slot for it still counts as success.
  if (!untitled || !name || slot < 0 || FindSlot(name) >= 0) return true;
  FreeSlot(slot);
  if (!VarSetString(kVarSlotPath + slot, name)) return true;
  previousSlot = currentSlot;
  currentSlot = static_cast<uint16_t>(slot);
  BufferFlags &= ~BUF_PSEUDO_FILE;
  ShowBufferFlags();
  SaveVirtualFileLater();
  return true;
}
