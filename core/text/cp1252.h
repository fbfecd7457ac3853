// Windows-1252, the usual 8-bit encoding of TeX files on Linux: Latin-1
// with printable characters in 0x80-0x9F. Its five unassigned bytes (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of the same number, so
// that every byte has a character and comes back from it.
#pragma once

#include <cstdint>

char32_t Cp1252ToUnicode(uint8_t byte);
// The byte for c, or -1 when Windows-1252 lacks it (the other C1
// controls among them, whose bytes stand for other characters).
int UnicodeToCp1252(char32_t c);
