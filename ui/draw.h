// Drawing primitives. Colours are palette element indices; texts are code
// page 437, and '&' marks the hot letter of a label.
#pragma once

// count copies of ch from (x, y) to the right.
void DrawRepeat(int ch, int count, int colour, int x, int y);
// The characters of text up to its end or max characters. With codes the
// text is document text: a code of it (a control byte that stands for a
// character beyond code page 437, TextCodeCharacter) shows as that
// character.
void DrawTextN(const char* text, int max, int colour, int x, int y, bool codes = false);
// Exactly width cells: the text's characters (at most width), then blanks.
void DrawTextPadded(const char* text, int width, int colour, int x, int y, bool codes = false);
// The text with its first '&' left out and the character after it in
// hotColour; "&&" shows one '&' and marks nothing. Returns the visible
// length.
int DrawHotText(const char* text, int x, int y, int colour, int hotColour);
