#include "shell/file_commands.h"

#include "core/dos/dos.h"
#include "core/varstore.h"
#include "editor/current_line.h"
#include "editor/file_slots.h"
#include "editor/insert_file.h"
#include "editor/load_document.h"
#include "editor/save_command.h"
#include "editor/slot_activation.h"
#include "editor/view.h"
#include "filereq/file_requester.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/virtual_file.h"
#include "ui/msgbox.h"

namespace {

// The buffer leaves through the gate: false when the user cancelled.
bool LeaveBuffer() {
  if (!SaveFile(SAVE_IF_MODIFIED)) return false;
  SaveViewState();
  return true;
}

void TopLeft() {
  ViewPosition& position = View;
  position = ViewPosition{};
  LoadCurrentLine();
  RedrawMarks = 1;
}

// A load that failed after it emptied the buffer leaves no slot's text
// there: the current slot (or another) is shown again.
bool Load(const char* path) {
  bool hadFile = BufferFullName() != nullptr;
  if (LoadDocument(path)) return true;
  if (hadFile && !BufferFullName()) FallbackActivation();
  return false;
}

}  // namespace

bool AddFile(const char* name) {
  int slot = FirstFreeSlot();
  if (slot < 0) {
    MessageBoxF(MSG_OK, HELP_NOSLOTS, "Message",
                "There are no more free slots.\nChoose 'File/Set' to close one or\nmore "
                "files and try again...\n");
    return false;
  }
  if (!LeaveBuffer()) return false;
  char chosen[kDosPathMax];
  if (!name) {
    FileRequester("Add File", chosen, sizeof chosen, "", HELP_ADDFILE);
    if (!*chosen) return false;
    name = chosen;
  }
  RedrawAll = 1;
  // A second slot on the same file would let one copy's save undo the
  // other's: the slot that holds it is shown instead.
  int open = FindSlot(name);
  if (open >= 0) {
    if (open != currentSlot || (BufferFlags & BUF_PSEUDO_FILE)) OpenSlotOrAny(open);
    return false;
  }
  if (!Load(name)) return false;
  FreeSlot(slot);
  VarSetString(kVarSlotPath + slot, name);
  previousSlot = currentSlot;
  currentSlot = static_cast<uint16_t>(slot);
  TopLeft();
  SaveViewState();
  SaveVirtualFileLater();
  RedrawStatus = 1;
  return false;
}

void VisitFile() {
  if (!LeaveBuffer()) return;
  char chosen[kDosPathMax];
  FileRequester("Visit File", chosen, sizeof chosen, "", HELP_VISIT);
  RedrawAll = 1;
  if (!*chosen || !Load(chosen)) return;
  TopLeft();
  // It belongs to no slot: never saved as one, gone at the next switch.
  BufferFlags |= BUF_PSEUDO_FILE;
  ShowBufferFlags();
  RedrawStatus = 1;
}

void MergeFile() {
  char chosen[kDosPathMax];
  FileRequester("Merge File", chosen, sizeof chosen, "", HELP_MERGE);
  RedrawAll = 1;
  if (!*chosen || !InsertFile(chosen)) return;
  ShowBufferFlags();
  RedrawStatus = 1;
}

int AddFileCommand(int) {
  AddFile(nullptr);
  return 1;
}

int VisitFileCommand(int) {
  VisitFile();
  return 1;
}

int MergeFileCommand(int) {
  MergeFile();
  return 1;
}
