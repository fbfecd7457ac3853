// Command dispatch: every event the main loop reads goes through Dispatch.
#pragma once

#include "core/console/console.h"

// Offers the event to the menus and otherwise to the editor. Non-zero to
// go on, 0 to leave the main loop.
int Dispatch(ConsoleEvent* event);

// Runs the command of a menu item as Dispatch does (the bar inactive
// meanwhile, one undo group, the bar and the screen brought up to date);
// returns its result.
int RunMenuCommand(int id);
// The same for a command that is no menu item (a key of the Common keys
// map), given id.
int RunShellCommand(int (*command)(int id), int id);
