/*
 * Encodes each code point in turn; the three-byte buffer limits the run to characters up to
 * U+FFFF.
 */
#include "tests/support/utf8_run.h"

#include "storage/text_codes.h"

std::string Utf8Run(char32_t first, int count) {
  std::string text;
  for (char32_t c = first; c < first + static_cast<char32_t>(count); ++c) {
    uint8_t bytes[3];
    text.append(reinterpret_cast<char*>(bytes), static_cast<size_t>(EncodeUtf8(c, bytes)));
  }
  return text;
}
