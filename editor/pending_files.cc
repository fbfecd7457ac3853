#include "editor/pending_files.h"

#include "core/dos/dos.h"
#include "core/varstore.h"
#include "editor/file_slots.h"
#include "editor/full_path.h"
#include "editor/load_document.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/virtual_file.h"

namespace {

void MakeCurrent(int slot) {
  if (slot == currentSlot) return;
  previousSlot = currentSlot;
  currentSlot = static_cast<uint16_t>(slot);
}

}  // namespace

PendingResult OpenPendingFile(const char* name) {
  char path[kDosPathMax];
  if (!MakeFullPath(name, path, sizeof path)) return PendingResult::FAILED;
  int slot = FindSlot(path);
  if (slot >= 0) {
    MakeCurrent(slot);
    return PendingResult::OPENED;
  }
  slot = FirstFreeSlot();
  if (slot < 0) return PendingResult::NO_SLOT;
  // Loaded before the slot is taken, so that a file the user declined to
  // create is not asked about again when the current slot is activated.
  if (!LoadDocument(path)) return PendingResult::FAILED;
  FreeSlot(slot);
  if (!VarSetString(kVarSlotPath + slot, path)) return PendingResult::FAILED;
  MakeCurrent(slot);
  ViewPosition& position = View;
  position = ViewPosition{};
  LoadCurrentLine();
  SaveViewState();
  SaveVirtualFileLater();
  RedrawStatus = 1;
  RedrawAll = 1;
  return PendingResult::OPENED;
}
