// A text at a screen cell, broken into rows.
#pragma once

// Draws text at screen cell (x, y) in the window-text colour, width
// characters a row (row k at y + k).
void DrawTextAt(const char* text, int x, int y, int width);
