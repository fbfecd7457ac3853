#include "shell/exit_commands.h"

#include "editor/file_slots.h"
#include "editor/save_command.h"
#include "help/topics.h"
#include "shell/state_keeper.h"
#include "storage/buffer.h"
#include "storage/virtual_file.h"
#include "ui/ask_save_modified.h"
#include "ui/msgbox.h"

namespace {

bool BufferChanged() {
  return BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY);
}

}  // namespace

bool MayDiscardOtherSlots() {
  bool shown = !(BufferFlags & BUF_PSEUDO_FILE);
  for (int s = 0; s < kFileSlots; ++s) {
    if (shown && s == currentSlot) continue;
    if (SlotInUse(s) && VirtualFileModified(s) && !AskDiscardChanges(SlotPath(s))) return false;
  }
  return true;
}

bool MayDiscardUnsavedEdits() {
  if (BufferChanged() &&
      !AskDiscardChanges(BufferFullName() ? BufferFullName() : BufferDisplayName())) {
    return false;
  }
  return MayDiscardOtherSlots();
}

int ExitCommand(int) {
  return MayDiscardUnsavedEdits() ? 0 : 1;
}

int SaveAndExitCommand(int) {
  if (SaveFile(SAVE_ALWAYS)) {
    SaveViewState();
    return MayDiscardOtherSlots() ? 0 : 1;
  }
  // The save failed or was refused: the edits are not thrown away by the
  // exit. No, the default, goes back to them; Yes keeps them for the next
  // start to offer back.
  uint16_t answer = MessageBoxF(MSG_YES | MSG_NO | MSG_DEFAULT_NO, HELP_MODIFIED, "Warning",
                                "Buffer has been modified!\nDo you really want to exit?");
  if (answer != MSG_YES) return 1;
  if (BufferChanged() && !KeepEditsForNextStart()) {
    ErrorBox(HELP_SAVVIRT2, "The changes could not be kept\nfor the next start.");
    return 1;
  }
  return MayDiscardOtherSlots() ? 0 : 1;
}
