// Characters beyond code page 437 typed on the terminal: a text written in
// UTF-8 gives each a code of its own (text_codes.h) when one is free.
#pragma once

#include <cstdint>
#include <string>

// The console's typed-character hook: the code of c in the buffer, given
// now when c has none yet; its UTF-8 bytes as they stand (kTypedAsUtf8)
// in a UTF-8 file kept byte for byte; -1 (the key is refused with the
// beep) when the buffer is in another encoding or has no code left.
int CodeForTypedCharacter(char32_t c);
// The console's text-code hook: the character byte b stands for in the
// buffer's text, 0 when it stands for itself.
char32_t CharacterOfCode(uint8_t b);
// The bytes the buffer takes for a typed character (a kKeyCharacter key),
// in *bytes: its code page 437 byte, its code, or its UTF-8 bytes in a
// UTF-8 file kept byte for byte. False when the buffer cannot hold it.
bool TypedCharacterBytes(char32_t c, std::string* bytes);
