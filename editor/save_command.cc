#include "editor/save_command.h"

#include "editor/view_state.h"
#include "storage/buffer.h"
#include "storage/virtual_file.h"
#include "ui/ask_save_modified.h"

namespace {

// The answer No before the buffer is left: its edits stay in the slot's
// image, unsaved; a pseudo file's go only when the user says so.
bool KeepUnsavedEdits() {
  if (BufferFlags & BUF_PSEUDO_FILE) return AskDiscardChanges(BufferDisplayName());
  if ((BufferFlags & BUF_LINE_DIRTY) && !StoreLineAsCommand(View.cursorLine, View.cursorColumn))
    return false;
  return SaveVirtualFile();
}

}  // namespace

bool SaveFile(int mode) {
  bool changed = BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY);
  bool asks = mode == SAVE_IF_MODIFIED || mode == SAVE_PERIODIC;
  if (!changed && asks) return true;
  // A change still in the cursor line counts as much as a stored one.
  if (changed && asks && !(BufferFlags & BUF_AUTO_SAVE)) {
    uint8_t answer = AskSaveModified(BufferDisplayName());
    if (answer == SAVE_ANSWER_NO) return mode == SAVE_PERIODIC || KeepUnsavedEdits();
    if (answer != SAVE_ANSWER_YES) return false;
  }
  return SaveBuffer(mode, View.cursorLine, View.cursorColumn);
}
