/*
 * Runs one group of recorded changes backwards or forwards, with GoToChange as the callback that
 * moves the cursor, then loads the cursor line again.
 */
#include "editor/undo_commands.h"

#include "editor/current_line.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/memory/arena_change.h"
#include "storage/undo.h"

namespace {

void GoToChange(uint32_t column, uint32_t line) {
  GotoPosition(View.leftColumn, View.topLine, column, static_cast<int>(line));
}

int Redrawn() {
  RedrawAll = RedrawMarks = RedrawStatus = 1;
  return 1;
}

}  // namespace

void Undo() {
  ArenaChanging();
  // A cursor line that cannot be stored stops the undo before any change is taken back.
  if (!StoreCurrentLine() || !ApplyUndoGroup(false, GoToChange)) return;
  LoadCurrentLine();
}

void Redo() {
  ArenaChanging();
  // A dirty line is a new change: stored, it ends what could be redone.
  if (BufferFlags & BUF_LINE_DIRTY) {
    StoreCurrentLine();
    return;
  }
  if (ApplyUndoGroup(true, GoToChange)) LoadCurrentLine();
}

int UndoCommand(KeyCode, int) {
  Undo();
  return Redrawn();
}

int RedoCommand(KeyCode, int) {
  Redo();
  return Redrawn();
}
