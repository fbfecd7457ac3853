// The mark: setting it, going to it, exchanging it with the cursor, and
// the commands that select a line or a word.
#pragma once

#include "core/console/console.h"

int SetMark(KeyCode key, int count);
int GotoMark(KeyCode key, int count);
int ExchangeCursorAndMark(KeyCode key, int count);
// The region is active again with the existing mark.
int ReactivateRegion(KeyCode key, int count);
// Selects the cursor line from column 0 to its end.
int MarkLine(KeyCode key, int count);
// Selects the word under the cursor (letters, the umlauts ä ö ü Ö Ü);
// false on any other character and beyond the end of the line.
int SelectWord(KeyCode key, int count);
// Marks the whole text: the mark at its start, the cursor at its end.
int SelectAll(KeyCode key, int count);
