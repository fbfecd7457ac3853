// Deleting characters, lines and line parts, and joining lines.
#pragma once

#include "core/console/console.h"

// Del: the character under the cursor, or the region (with Shift: cut to
// the clipboard); with Shift at the end of a line it joins the next line.
int DeleteCharacter(KeyCode key, int count);
// Left, then Del; in column 0 it joins the line to the one above.
int Backspace(KeyCode key, int count);
// ctrl+y: removes the cursor line (never the only one).
int DeleteLine(KeyCode key, int count);
// ctrl+Right: cuts the line at the cursor.
int DeleteToLineEnd(KeyCode key, int count);
// ctrl+Left: deletes everything left of the cursor.
int DeleteToLineStart(KeyCode key, int count);
