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

// Inserts characters without line ends at the cursor; what does not fit
// into the line goes on in further pieces that the file joins to it again,
// as it does with the pieces of a long line it was loaded with. A marked
// block is replaced. False at a refused insertion.
bool InsertPieces(const char* text, size_t n);
// Ends the cursor line's piece at the cursor: the rest of the line goes on
// in a new line joined to this one (no line end between them in the file).
bool StartPiece();

// Scrolls the text window by lines (negative: towards the top), keeping
// the cursor on its line while that stays in the window.
void ScrollText(int lines);
