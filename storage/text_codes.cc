/*
 * Keeps the table that lets control bytes stand for characters beyond code page 437, and carries
 * it between texts and files. Assign passes over bytes that HoldByte has marked, and HoldByte
 * refuses those already given, so a byte is not both a code and itself. GetCodes, MergeCodes and
 * TranslateCodes build their result in a local table and store it only on success.
 */
#include "storage/text_codes.h"

#include "core/console/cp437.h"
#include "core/text/unicode.h"

TextCodes BufferCodes;

// Six of the bytes 1 to 31 are left out, so one text can have at most 25 coded characters.
bool IsCodeByte(uint8_t b) {
  return b > 0 && b < kTextCodeBytes && b != '\t' && b != '\n' && b != '\r' && b != 0x10 &&
         b != 0x18 && b != 0x19;
}

bool MayHaveCode(char32_t c) {
  // The upper bound keeps each coded character within the three bytes that EncodeUtf8 can write.
  if (c < 0xA1 || c > 0xFFFF || Cp437FromUnicode(c, Cp437Use::TEXT) >= 0) return false;
  // The pictographs from the Miscellaneous Symbols on are emoji that a
  // terminal may draw in two cells (☺, ☀, ✈).
  if (c >= 0x2600 && IsPictograph(c)) return false;
  return IsGraphic(c) && CharWidth(c) == 1 && !IsRightToLeft(c);
}

int TextCodes::Find(char32_t c) const {
  // Zero marks an entry without a character, so searching for it would match a free byte.
  if (c == 0) return -1;
  for (int b = 1; b < kTextCodeBytes; ++b) {
    if (character[b] == c) return b;
  }
  return -1;
}

int TextCodes::Assign(char32_t c) {
  int found = Find(c);
  if (found >= 0 || !MayHaveCode(c)) return found;
  for (int b = 1; b < kTextCodeBytes; ++b) {
    if (IsCodeByte(static_cast<uint8_t>(b)) && !(held & 1u << b) && character[b] == 0) {
      character[b] = c;
      return b;
    }
  }
  return -1;
}

int TextCodes::Free() const {
  int free = 0;
  for (int b = 1; b < kTextCodeBytes; ++b) {
    free += IsCodeByte(static_cast<uint8_t>(b)) && !(held & 1u << b) && character[b] == 0;
  }
  return free;
}

bool TextCodes::Empty() const {
  for (char32_t c : character) {
    if (c) return false;
  }
  return true;
}

int EncodeUtf8(char32_t c, uint8_t out[3]) {
  if (c < 0x80) {
    out[0] = static_cast<uint8_t>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<uint8_t>(0xC0 | c >> 6);
    out[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 2;
  }
  out[0] = static_cast<uint8_t>(0xE0 | c >> 12);
  out[1] = static_cast<uint8_t>(0x80 | (c >> 6 & 0x3F));
  out[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
  return 3;
}

bool HoldByte(TextCodes& codes, uint8_t b) {
  if (b >= kTextCodeBytes) return true;
  if (codes.character[b]) return false;
  codes.held |= 1u << b;
  return true;
}

void PutCodes(uint8_t* out, const TextCodes& codes) {
  auto put = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) *out++ = static_cast<uint8_t>(v >> 8 * i);
  };
  put(codes.held);
  for (char32_t c : codes.character) put(c);
}

bool GetCodes(const uint8_t* in, TextCodes& codes) {
  auto get = [&in] {
    // The top byte is made unsigned before the shift: as an int, 0x80 or more would run into the
    // sign bit.
    uint32_t v = in[0] | in[1] << 8 | in[2] << 16 | static_cast<uint32_t>(in[3]) << 24;
    in += 4;
    return v;
  };
  TextCodes read;
  read.held = get();
  for (int b = 0; b < kTextCodeBytes; ++b) {
    char32_t c = get();
    if (!c) continue;
    if (!IsCodeByte(static_cast<uint8_t>(b)) || (read.held & 1u << b) || !MayHaveCode(c) ||
        read.Find(c) >= 0) {
      return false;
    }
    read.character[b] = c;
  }
  codes = read;
  return true;
}

bool MergeCodes(const TextCodes& from, TextCodes& to) {
  TextCodes result = to;
  for (int b = 0; b < kTextCodeBytes; ++b) {
    // Held bytes go in before any character is assigned, so that Assign cannot give out a byte
    // that from needs as itself.
    if ((from.held & 1u << b) && !HoldByte(result, static_cast<uint8_t>(b))) return false;
  }
  for (char32_t c : from.character) {
    if (c && result.Assign(c) < 0) return false;
  }
  to = result;
  return true;
}

bool TranslateCodes(char* text, size_t n, const TextCodes& from, TextCodes& to) {
  if (from == to) return true;
  TextCodes result = to;
  // This pass only reserves codes, so a failure leaves the text as it was. If from has an em dash
  // at 1 and to has the euro sign there with 2 free, the dash gets 2 and the next pass rewrites
  // each 1 as 2.
  for (size_t i = 0; i < n; ++i) {
    auto b = static_cast<uint8_t>(text[i]);
    if (b >= kTextCodeBytes) continue;
    char32_t c = from.character[b];
    if (c ? result.Assign(c) < 0 : !HoldByte(result, b)) return false;
  }
  for (size_t i = 0; i < n; ++i) {
    auto b = static_cast<uint8_t>(text[i]);
    if (b < kTextCodeBytes && from.character[b]) {
      text[i] = static_cast<char>(result.Find(from.character[b]));
    }
  }
  to = result;
  return true;
}
