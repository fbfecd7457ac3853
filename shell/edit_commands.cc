#include "shell/edit_commands.h"

#include "editor/view.h"
#include "storage/memory/pack.h"
#include "storage/undo.h"

int UndoCommand(int) {
  Undo();
  RedrawAll = RedrawMarks = RedrawStatus = 1;
  return 1;
}

int RedoCommand(int) {
  Redo();
  RedrawAll = RedrawMarks = RedrawStatus = 1;
  return 1;
}

int PackCommand(int) {
  PackArena();
  return 1;
}
