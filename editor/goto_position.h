// Moving the cursor and the view of the text window to a place of the text.
#pragma once

// Moves cursor and view at once; false only when the current line cannot be
// stored.
bool GotoPosition(int left, int top, int column, int line);
