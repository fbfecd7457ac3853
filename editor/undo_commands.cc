/*
 * Runs Undo or Redo, then requests a full redraw and returns 1 whatever happened.
 */
#include "editor/undo_commands.h"

#include "editor/view.h"
#include "storage/undo.h"

namespace {

int Redrawn() {
  RedrawAll = RedrawMarks = RedrawStatus = 1;
  return 1;
}

}  // namespace

int UndoCommand(KeyCode, int) {
  Undo();
  return Redrawn();
}

int RedoCommand(KeyCode, int) {
  Redo();
  return Redrawn();
}
