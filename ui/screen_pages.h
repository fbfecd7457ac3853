// The two screen pages: page 0 keeps the shell's screen, the editor draws
// on page 1 (on a terminal, the alternate screen). Start-up, running a
// program and the final exit all pass the terminal through these two.
#pragma once

// The editor's page drawn on and shown, the mouse pointer on it.
void ShowEditorPage();
// The terminal as the shell had it: the pointer hidden, the shell's page
// shown, everything drawn sent, and the console's modes switched off.
void HandBackScreen();
