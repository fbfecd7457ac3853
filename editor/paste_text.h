// Text pasted into the terminal, and the mouse wheel over the text.
#pragma once

#include <cstddef>

// Inserts pasted text (code page 437) at the cursor as one command and one
// undo step: line ends (CR LF, LF or CR) split lines, a tab moves to the
// next stop of eight as a tab of a loaded file does and is stored as a
// tab (the file keeps it), other control bytes
// are left out; no auto-indent, no word wrap and no overwrite apply to it.
// Stops at the first refused insertion (read-only, line too long) keeping
// what went in; false then.
bool PasteText(const char* text, size_t n);

// Scrolls the text window by lines (negative: towards the top), keeping
// the cursor on its line while that stays in the window.
void ScrollText(int lines);
