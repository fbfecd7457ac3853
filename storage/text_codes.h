// Characters beyond code page 437 in a UTF-8 document. Each distinct one
// the document holds (an em dash, a curly quote, the euro sign, the ő of
// Erdős) gets a code of its own among the control bytes that text in a
// line never holds as itself, so that the text stays 8-bit inside: lines,
// records, undo, virtual files, search and word moves work on the codes
// unchanged. The table goes with the buffer (its virtual file keeps it)
// and with the clipboard; the screen shows each code as its character.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kTextCodeBytes = 32;

// The codes of one text: which character each control byte stands for.
struct TextCodes {
  char32_t character[kTextCodeBytes] = {};  // 0: the byte stands for itself
  uint32_t held = 0;                        // bit b: the text holds byte b as itself, never a code

  // The code of c, or -1 when c has none.
  int Find(char32_t c) const;
  // The code of c, given the first free one when it has none yet; -1 when
  // none is free or c may not have one.
  int Assign(char32_t c);
  // Codes that may still be given.
  int Free() const;
  bool Empty() const;
  // The character byte b stands for in this text: its code's character,
  // or 0 when b is no code.
  char32_t Of(uint8_t b) const { return b < kTextCodeBytes ? character[b] : 0; }
  bool operator==(const TextCodes&) const = default;
};

// The codes of the text in the arena.
extern TextCodes BufferCodes;

// The bytes that may be codes: the control range but NUL (a blank), Tab,
// LF and CR, and the triangle and arrows that the screen's lists draw.
bool IsCodeByte(uint8_t b);
// Whether c may have a code: a visible character the terminal shows in
// one cell, neither combining, nor wide, nor a control or format
// character, nor laid out right to left, nor beyond the Basic Multilingual
// Plane, nor an emoji of the symbol blocks, nor one that code page 437
// has.
bool MayHaveCode(char32_t c);

// The UTF-8 form of c (below U+10000) in out; returns its length.
int EncodeUtf8(char32_t c, uint8_t out[3]);

// A control byte typed or inserted as itself (Alt and the keypad, a file
// inserted raw) becomes one the text holds, so that it is never given to a
// character later. Returns false when b is a code already.
bool HoldByte(TextCodes& codes, uint8_t b);

// Codes as files keep them, little-endian: the held bytes' bits (4), then
// the character of each byte 0x00-0x1F (4 each, 0 for none).
constexpr uint32_t kCodesBytes = 4 + 4 * kTextCodeBytes;
void PutCodes(uint8_t* out, const TextCodes& codes);
// False when the bytes cannot be the codes of a text (a character that may
// have none, a byte that may be none, a character twice).
bool GetCodes(const uint8_t* in, TextCodes& codes);

// Gives to a code for every character of from and holds the bytes from
// holds; false, with to unchanged, when to cannot take them all.
bool MergeCodes(const TextCodes& from, TextCodes& to);

// Translates n bytes of text written with codes from into the codes of to
// (giving codes there as needed), in place. Returns false, with text
// unchanged, when to has no code free for one of its characters.
bool TranslateCodes(char* text, size_t n, const TextCodes& from, TextCodes& to);
