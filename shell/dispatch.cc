#include "shell/dispatch.h"

#include "editor/editor_event.h"
#include "help/context.h"

// Stand-in until the menus and the command table exist: Alt+F4 (the Exit
// item's hot key) leaves, and every other event goes to the editor. The
// help topics of the last event are dropped first, so that a help key
// read after an unassigned key still explains it.
int Dispatch(ConsoleEvent* event) {
  if (event->key == KEY_ALT_F4) return 0;
  ClearHelpContext();
  EditorEvent(event);
  return 1;
}
