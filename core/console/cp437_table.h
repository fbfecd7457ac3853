// Code page 437 as the IBM PC shows it: the Unicode code point of the glyph
// of every byte, the control range included (0x01 is U+263A, 0x7F U+2302).
// Entry 0x00 is 0: the PC shows that byte as a blank.
#pragma once

#include <cstdint>

extern const uint16_t kCp437Glyphs[256];
