// Conversion between code page 437 bytes and Unicode.
//
// On screen every byte is a glyph, the control range included. In file text
// the bytes 0x00-0x1F and 0x7F are the ASCII controls and never stand for
// those glyphs; ASCII maps to itself either way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What a byte shows as: its UTF-8 form (a blank for 0x00). Never a control.
std::string_view Cp437ToUtf8(uint8_t byte);
// The code point of a byte's glyph (0x20 for 0x00).
char32_t Cp437ToUnicode(uint8_t byte);

enum class Cp437Use : uint8_t {
  GLYPHS,  // screen text: U+263A is 0x01, U+2302 is 0x7F
  TEXT,    // file text and typed characters: only ASCII and the upper half
};
// The byte for a code point, or -1 when code page 437 lacks it.
int Cp437FromUnicode(char32_t codePoint, Cp437Use use);

// Text from outside (file names, pasted text) in code page 437: each UTF-8
// character code page 437 has (as file text) becomes its byte; a character
// it lacks, and a byte that is not valid UTF-8, becomes missing, or with
// missing < 0 keeps its bytes. Returns how many were missing.
int Cp437FromUtf8(std::string_view utf8, std::string& out, int missing = -1);
