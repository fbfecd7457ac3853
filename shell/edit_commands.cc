#include "shell/edit_commands.h"

#include "editor/command.h"
#include "editor/mark_commands.h"
#include "editor/view.h"
#include "storage/memory/pack.h"
#include "storage/undo.h"
#include "ui/menu.h"

namespace {

// An editor command chosen in the menus gets the item's hot key, as if it
// had been typed; like a typed command it refreshes the status text when
// it did something.
int RunEditorItem(CommandHandler command) {
  MenuItem* item = MenuChosenItem();
  if (command(item ? item->hotKey : 0, 1)) RedrawStatus = 1;
  return 1;
}

}  // namespace

int GotoMarkCommand(int) { return RunEditorItem(GotoMark); }

int SetMarkCommand(int) { return RunEditorItem(SetMark); }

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
