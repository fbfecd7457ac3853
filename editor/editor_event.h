// The editor's share of the main loop: every event the menus do not take.
#pragma once

#include "core/console/console.h"
#include "editor/command.h"

// A key runs its command from the key map (an unassigned one shows "%s is
// unassigned"); a mouse press acts in the text rows or on the message
// line; pasted text is inserted at the cursor; the wheel over the text
// scrolls it by three lines a notch. The screen is updated afterwards. Returns 0 only for a mouse event
// it does not handle.
int EditorEvent(ConsoleEvent* event);

// Runs a command as one undo group and requests the status text when it
// did something; returns the command's result.
int RunEditorCommand(CommandHandler command, KeyCode key, int count);
