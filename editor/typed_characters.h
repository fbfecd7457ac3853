// Characters beyond code page 437 typed on the terminal: a text written in
// UTF-8 gives each a code of its own (text_codes.h) when one is free.
#pragma once

// The console's typed-character hook: the code of c in the buffer, given
// now when c has none yet; -1 (the key is refused with the beep) when the
// buffer is not written in UTF-8 or has no code left.
int CodeForTypedCharacter(char32_t c);
