#include "shell/dispatch.h"

// Until the menus and the command table exist, the only command is the
// Exit item's hot key; every other event is ignored.
int Dispatch(ConsoleEvent* event) { return event->key == KEY_ALT_F4 ? 0 : 1; }
