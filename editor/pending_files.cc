#include "editor/pending_files.h"

#include "core/dos/dos.h"
#include "core/varstore.h"
#include "editor/current_line.h"
#include "editor/file_slots.h"
#include "editor/full_path.h"
#include "editor/goto_position.h"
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

// The view kept for the current slot, whose text is not in the arena: the
// cursor at the start of line. Activating the slot moves there, onto the
// last line of a shorter file, with the window around it. View itself
// stays the arena's.
void KeepViewAtLine(int32_t line) {
  ViewPosition& position = View;
  ViewPosition arenas = position;
  position = ViewPosition{};
  position.cursorLine = static_cast<uint32_t>(line);
  SaveViewState();
  position = arenas;
}

}  // namespace

PendingResult OpenPendingFile(const char* name, int32_t line) {
  char path[kDosPathMax];
  if (!MakeFullPath(name, path, sizeof path)) return PendingResult::FAILED;
  int slot = FindSlot(path);
  if (slot >= 0) {
    MakeCurrent(slot);
    if (line >= 0) KeepViewAtLine(line);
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
  if (line >= 0) GotoPosition(0, 0, 0, line);
  SaveViewState();
  SaveVirtualFileLater();
  RedrawStatus = 1;
  RedrawAll = 1;
  return PendingResult::OPENED;
}
