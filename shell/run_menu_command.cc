#include "shell/run_menu_command.h"

#include "editor/view.h"
#include "shell/command_table.h"
#include "shell/menu_bar_draw.h"
#include "storage/undo.h"

int RunMenuCommand(int id) {
  return RunShellCommand(CommandFor(id), id);
}

int RunShellCommand(ShellCommand command, int id) {
  DrawMenuBar(false);
  UndoBeginCommand(View.cursorColumn);
  int go = command ? command(id) : 1;
  UndoEndCommand();
  if (!go) return 0;
  // Redrawing the bar asks for the status text; a message the command left
  // (the TeX viewer's, "No Alternate Buffer") stays unless it asked too.
  uint8_t status = RedrawStatus;
  DrawMenuBar(true);
  RedrawStatus = status;
  UpdateScreen();
  return 1;
}
