// Hot letters: the letter a key stands for, and the letter a label marks.
#pragma once

#include <cstdint>

// The character of a key; for a key without one (Alt+letter, Alt+digit) the
// letter of its scan code; 0 when it has none.
int HotKeyLetter(uint16_t key);
// The character after the first '&' of a label that is not "&&" (a
// literal '&'), 0 when it has none.
int HotLetterOf(const char* text);
// 'A'-'Z' folded to lower case, every other code as it is.
int FoldLetter(int ch);
