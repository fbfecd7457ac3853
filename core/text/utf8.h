// UTF-8 to code points and back, exact for any bytes: a byte b that does
// not begin a valid sequence (a stray continuation byte, an overlong form,
// a truncated sequence, an encoded surrogate ED A0-ED BF, a code point past
// U+10FFFF, the bytes C0, C1 and F5-FF) decodes alone to the lone surrogate
// U+DC00+b, and encoding that surrogate gives b again. Decoding never
// fails, and encoding the decoded text gives back the bytes it came from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr char32_t kInvalidByteBase = 0xDC00;

// Whether c stands for an invalid byte (U+DC80-U+DCFF), and which.
constexpr bool IsInvalidByte(char32_t c) {
  return c >= 0xDC80 && c <= 0xDCFF;
}
constexpr uint8_t InvalidByteOf(char32_t c) {
  return static_cast<uint8_t>(c - kInvalidByteBase);
}

// The character that starts at byte at (< text.size()); *length gets its
// byte count (1 for an invalid byte).
char32_t DecodeUtf8At(std::string_view text, size_t at, size_t* length);
// The byte offset where the character ending at byte at starts (0 for 0).
size_t PrevUtf8Start(std::string_view text, size_t at);
// The characters of text, appended to out / returned.
void DecodeUtf8(std::string_view text, std::u32string& out);
std::u32string DecodeUtf8(std::string_view text);

// Appends c's UTF-8 form: the byte itself for U+DC80-U+DCFF, and U+FFFD's
// form for the other surrogates and for values past U+10FFFF, which no
// valid UTF-8 holds.
void AppendUtf8(std::string& out, char32_t c);
void EncodeUtf8(std::u32string_view text, std::string& out);
std::string EncodeUtf8(std::u32string_view text);

// How many characters text holds (as DecodeUtf8 counts them).
size_t CountUtf8Characters(std::string_view text);
// Whether text is valid UTF-8 throughout (no character stands for a byte).
bool IsValidUtf8(std::string_view text);
