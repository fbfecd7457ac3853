// Running a command from the menus or from a key of the Common keys map:
// the bar inactive meanwhile, one undo group, the bar and the screen
// brought up to date afterwards.
#pragma once

// Runs the command of a menu item; returns its result (0 leaves the
// editor).
int RunMenuCommand(int id);
// The same for a command that is no menu item (a key of the Common keys
// map), given id.
int RunShellCommand(int (*command)(int id), int id);
