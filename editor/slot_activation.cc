/*
 * Makes a file slot the buffer on screen, from its virtual file if that can be restored and
 * otherwise from disk. ActivateSlot does this for one slot; the other two functions call it and go
 * on to other slots, freeing those that fail, until one shows or an empty pseudo file takes over.
 */
#include "editor/slot_activation.h"

#include <cstdio>

#include "core/dos/dos.h"
#include "editor/clear_buffer.h"
#include "editor/file_slots.h"
#include "editor/load_document.h"
#include "editor/save_command.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/virtual_file.h"

namespace {

constexpr const char* kUntitled = "<untitled>";

void GotoKeptView() {
  RestoreViewState();
  GotoPosition(View.leftColumn, View.topLine, View.cursorColumn, View.cursorLine);
}

bool ActivateOrFree(int slot) {
  if (ActivateSlot(slot)) return true;
  // This also frees a slot the user gave up, which ActivateSlot itself keeps.
  FreeSlot(slot);
  return false;
}

}  // namespace

bool ActivateSlot(int slot) {
  if (!SlotInUse(slot)) return false;
  RedrawStatus = 1;
  RedrawAll = 1;
  switch (RestoreVirtualFile(static_cast<uint16_t>(slot))) {
    case RESTORE_RECOVERED:
      SaveFile(SAVE_ALWAYS);  // the document comes back from its image
      [[fallthrough]];
    case RESTORE_DONE:
      GotoKeptView();
      RemoveStaleSaveFile(SlotPath(slot));
      return true;
    case RESTORE_GIVE_UP:
      return false;
    default:
      break;
  }
  // A copy: the store's string goes when the slot is freed.
  char path[kDosPathMax];
  std::snprintf(path, sizeof path, "%s", SlotPath(slot));
  if (!LoadDocument(path)) {
    FreeSlot(slot);
    return false;
  }
  // Reloading the current slot must not make it its own previous one.
  if (slot != currentSlot) {
    previousSlot = currentSlot;
    currentSlot = static_cast<uint16_t>(slot);
  }
  GotoKeptView();
  SaveVirtualFileLater();
  return true;
}

bool OpenSlotOrAny(int slot) {
  if (ActivateSlot(slot)) return true;
  FallbackActivation();
  // With no slot left currentSlot is 0, so slot 0 would pass here without the pseudo file test.
  return currentSlot == slot && !(BufferFlags & BUF_PSEUDO_FILE);
}

void FallbackActivation() {
  if (ActivateOrFree(currentSlot)) return;
  if (ActivateOrFree(previousSlot)) return;
  for (int s = 0; s < kFileSlots; ++s) {
    if (ActivateOrFree(s)) return;
  }
  currentSlot = previousSlot = 0;
  ClearBuffer();
  SetBufferPseudoName(kUntitled);
  BufferFlags |= BUF_PSEUDO_FILE;
  ShowBufferFlags();
}
