// What each menu item does, by the position a command id names.
#pragma once

// A menu command gets the command id that chose it (MENU_BY_HOTKEY tells
// a hot key from a pick in the open menu; user entries read their row).
// It returns 1 for the main loop to go on and 0 to leave it.
using ShellCommand = int (*)(int id);

// The command of the item id names. Null for a separator and for an item
// whose command is not part of the program yet: choosing it does nothing.
ShellCommand CommandFor(int id);
