// Reading a help text line: its characters, its colours and its buttons.
// Columns count characters only; the markup bytes take none. Lines handed
// here have passed HelpLineValid.
#pragma once

#include <string_view>

// The first column after `after` on the line where a button starts, -1
// when there is none (after -1 finds one at column 0).
int HelpNextButton(std::string_view line, int after);
// The target index of the button under column, -1 when none is there.
int HelpButtonAt(std::string_view line, int column);
// Draws width cells at (x, y): the characters in their palette entries,
// then blanks in HelpText.
void HelpDrawLine(std::string_view line, int x, int y, int width);
