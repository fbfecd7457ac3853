// The cursor commands: lines, columns, pages, file and window ends, line
// start and end. A move that would leave the text returns false and
// changes nothing; so does one whose cursor line cannot be stored.
#pragma once

#include "core/console/console.h"

int CursorUp(KeyCode key, int count);
int CursorDown(KeyCode key, int count);
int CursorLeft(KeyCode key, int count);
int CursorRight(KeyCode key, int count);
int PageUp(KeyCode key, int count);
int PageDown(KeyCode key, int count);
int FileStart(KeyCode key, int count);
int FileEnd(KeyCode key, int count);
// Ctrl+Home and Ctrl+End of the Common keys: the first column of the first
// line, and just after the last character of the last line.
int TextStart(KeyCode key, int count);
int TextEnd(KeyCode key, int count);
int WindowTop(KeyCode key, int count);
int WindowBottom(KeyCode key, int count);
// Home: the first non-blank character, pressed again column 0.
int LineStart(KeyCode key, int count);
// End: just after the last character, pressed again one further.
int LineEnd(KeyCode key, int count);
