// UTF-8 and clusters over any bytes: decoding and encoding give the bytes
// back, stepping forward and back meets the same characters, and every
// cluster break, width and property call ends inside the text.
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/text/cp1252.h"
#include "core/text/unicode.h"
#include "core/text/utf8.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::u32string chars = DecodeUtf8(bytes);
  Check(EncodeUtf8(chars) == bytes);
  Check(chars.size() == CountUtf8Characters(bytes));
  bool valid = true;
  for (char32_t c : chars) valid = valid && !IsInvalidByte(c);
  Check(valid == IsValidUtf8(bytes));

  size_t at = 0, k = 0;
  for (size_t length = 0; at < size; at += length, ++k)
    Check(DecodeUtf8At(bytes, at, &length) == chars[k]);
  for (size_t back = size; back > 0; back = PrevUtf8Start(bytes, back)) {
    size_t start = PrevUtf8Start(bytes, back), length = 0;
    Check(start < back);
    DecodeUtf8At(bytes, start, &length);
    Check(start + length == back);
  }

  // Clusters: forward over characters and bytes agree, back finds each start.
  size_t byte_at = 0;
  for (size_t i = 0; i < chars.size();) {
    size_t next = NextGraphemeBreak(chars.data(), chars.size(), i);
    Check(next > i && next <= chars.size());
    Check(PrevGraphemeBreak(chars.data(), chars.size(), next) == i);
    int width = ClusterWidth(chars.data() + i, next - i);
    Check(width >= 1 && width <= 2 * static_cast<int>(next - i) + 2);
    size_t byte_next = NextGraphemeBreak(bytes, byte_at);
    Check(byte_next == byte_at + EncodeUtf8(std::u32string_view(chars).substr(i, next - i)).size());
    Check(PrevGraphemeBreak(bytes, byte_next) == byte_at);
    i = next;
    byte_at = byte_next;
  }
  Check(TextWidth(bytes) == TextWidth(chars));
  for (char32_t c : chars) {
    char32_t glyph = DisplayGlyph(c);
    Check(glyph >= 0x20 && glyph != 0x7F && !(glyph >= 0x80 && glyph < 0xA0));
    Check(CharWidth(c) >= 0 && CharWidth(c) <= 2);
    char32_t folded = FoldCase(c);
    Check(FoldCase(folded) == folded);
    IsLetterOrDigit(c);
  }
  for (size_t i = 0; i < size; ++i) {
    char32_t c = Cp1252ToUnicode(data[i]);
    Check(UnicodeToCp1252(c) == data[i]);
  }
  return 0;
}
