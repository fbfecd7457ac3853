// Text encoding at the file boundary. Inside, text is code page 437. A file
// that is valid UTF-8 is converted on load and back on save when each of
// its characters is in code page 437 (ASCII and the upper half; the
// control bytes never stand for glyphs) or can have a code of its own
// (text_codes.h) and there are codes enough for the distinct ones; any
// other file is kept byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "storage/text_codes.h"

// Looks at a file piece by piece and tells how it is written.
class TextClassifier {
 public:
  void Feed(const uint8_t* data, size_t size);
  // Bits of BufferFormat: FORMAT_UTF8 when every character converts (plain
  // ASCII included), else FORMAT_UTF8_BYTES when the file is still valid
  // UTF-8.
  uint8_t Format() const;
  // No byte had its high bit set: a UTF-8 file that reads byte for byte.
  bool Ascii() const { return ascii_; }
  // Some line ends in LF alone, not in CR LF.
  bool BareLineFeeds() const { return bareLineFeeds_; }
  // Valid UTF-8 throughout (ASCII included).
  bool Valid() const { return valid_ && pending_ == 0; }
  // Written in an 8-bit set (taken as Windows-1252): not valid UTF-8, and
  // fewer valid sequences of several bytes than bytes that are none, so
  // that one stray byte in a UTF-8 file leaves its UTF-8 as it is, while a
  // Latin-1 file that holds "Ã©" by chance is still Latin-1.
  bool EightBit() const;
  // The codes a file of FORMAT_UTF8 is read with: its characters beyond
  // code page 437 in the order they first come, and the control bytes it
  // holds as themselves.
  TextCodes Codes() const;

 private:
  void LookForBareLineFeeds(const uint8_t* data, size_t size);
  void LookForControls(const uint8_t* data, size_t size);
  // Counts the valid sequences of several bytes and the bytes that begin
  // none (as core/text's decoder takes them, each on its own), once the
  // text has shown that it is not valid UTF-8.
  void CountSequences(const uint8_t* data, size_t size);
  // The bytes of the sequence being decoded that have come.
  uint64_t BegunBytes() const;
  // A complete character beyond code page 437.
  void Beyond(uint32_t codePoint);

  bool ascii_ = true;
  bool valid_ = true;
  bool convertible_ = true;
  bool bareLineFeeds_ = false;
  bool lastCr_ = false;  // the last piece ended in CR
  int pending_ = 0;      // continuation bytes still expected
  uint32_t codePoint_ = 0;
  uint32_t minimum_ = 0;                  // the smallest code point the sequence may give
  uint32_t controls_ = 0;                 // bit b: byte b (below 0x20) occurs
  char32_t beyond_[kTextCodeBytes] = {};  // distinct characters needing codes
  int beyondCount_ = 0;
  uint64_t multiByte_ = 0;     // valid sequences of two bytes or more
  uint64_t invalidBytes_ = 0;  // bytes that begin no valid sequence
  // Once the text is not valid: a sequence begun, its first byte, its
  // bytes so far (0 for none) and the bytes it takes.
  uint8_t lead_ = 0;
  uint8_t begun_ = 0;
  uint8_t length_ = 0;
};

// Windows-1252 text in UTF-8, appended to out; every byte has a character
// (core/text/cp1252.h), so the bytes come back from it exactly.
void Cp1252ToUtf8(std::string_view bytes, std::string& out);
// UTF-8 text in Windows-1252, appended to out; an invalid byte of the
// UTF-8 (one kept as it was read) is written as itself. False, with
// *badAt the byte offset of the first character Windows-1252 lacks and
// out as far as that, when the text holds one.
bool Utf8ToCp1252(std::string_view utf8, std::string& out, size_t* badAt);

// How many of the size bytes at data are ASCII before the first that is
// not; ASCII reads the same in code page 437, in UTF-8 and byte for byte.
size_t AsciiPrefix(const uint8_t* data, size_t size);
// The same, where the control bytes that are codes of codes count as not
// ASCII: the bytes that a save writes as they stand.
size_t PlainPrefix(const uint8_t* data, size_t size, const TextCodes& codes);
inline bool AllAscii(const uint8_t* data, size_t size) {
  return AsciiPrefix(data, size) == size;
}

// Decodes the UTF-8 character at text (at most size bytes) to its code
// page 437 byte, or with codes to its code there. Returns the bytes it
// takes, 0 when the sequence is cut off by size, and -1 when it is no
// convertible character.
int DecodeCp437Char(const uint8_t* text, size_t size, uint8_t* out,
                    const TextCodes* codes = nullptr);
// The bytes a code page 437 text byte is saved as: itself below 0x80 (a
// code of codes: its character's UTF-8 form), else its character's UTF-8
// form (2 or 3 bytes). Returns the count.
int EncodeCp437Char(uint8_t byte, uint8_t out[3], const TextCodes* codes = nullptr);
