/*
 * Converts between code page 437 bytes and Unicode, with kCp437Glyphs behind both directions.
 * Bytes become UTF-8 through a table built on first use; code points become bytes by an ASCII
 * shortcut, then a binary search of the upper half, then, for GLYPHS, a scan of the control
 * glyphs. Cp437FromUtf8 applies that reverse lookup to each decoded character.
 */
#include "core/console/cp437.h"

#include <algorithm>
#include <array>

#include "core/console/cp437_table.h"
#include "core/text/utf8.h"

namespace {

struct Utf8Glyphs {
  // Table entries are 16 bits wide, so a glyph needs at most three UTF-8 bytes and fits.
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<uint8_t, 256> length{};
};

Utf8Glyphs BuildUtf8() {
  Utf8Glyphs g;
  for (int b = 0; b < 256; ++b) {
    std::string utf8;
    AppendUtf8(utf8, Cp437ToUnicode(static_cast<uint8_t>(b)));
    std::copy(utf8.begin(), utf8.end(), g.bytes[b].begin());
    g.length[b] = static_cast<uint8_t>(utf8.size());
  }
  return g;
}

// Code points of the bytes 0x80-0xFF, sorted, for the reverse lookup.
struct UpperHalfIndex {
  std::array<uint16_t, 128> codePoint{};
  std::array<uint8_t, 128> byte{};
};

UpperHalfIndex BuildUpperHalf() {
  std::array<int, 128> order{};
  for (int i = 0; i < 128; ++i) order[i] = i + 128;
  // Sorts byte values by their code point; the binary search in Cp437FromUnicode depends on this
  // order.
  std::sort(order.begin(), order.end(),
            [](int a, int b) { return kCp437Glyphs[a] < kCp437Glyphs[b]; });
  UpperHalfIndex index;
  for (int i = 0; i < 128; ++i) {
    index.codePoint[i] = kCp437Glyphs[order[i]];
    index.byte[i] = static_cast<uint8_t>(order[i]);
  }
  return index;
}

}  // namespace

char32_t Cp437ToUnicode(uint8_t byte) { return byte == 0 ? U' ' : kCp437Glyphs[byte]; }

std::string_view Cp437ToUtf8(uint8_t byte) {
  static const Utf8Glyphs glyphs = BuildUtf8();
  return {glyphs.bytes[byte].data(), glyphs.length[byte]};
}

int Cp437FromUnicode(char32_t codePoint, Cp437Use use) {
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  static const UpperHalfIndex upper = BuildUpperHalf();
  auto it = std::lower_bound(upper.codePoint.begin(), upper.codePoint.end(), codePoint);
  if (it != upper.codePoint.end() && *it == codePoint) {
    return upper.byte[static_cast<size_t>(it - upper.codePoint.begin())];
  }
  if (use == Cp437Use::GLYPHS) {
    if (codePoint == 0x2302) return 0x7F;
    // Starts at 1 because entry 0 holds no glyph; U+263A returns 1 here.
    for (int b = 1; b < 0x20; ++b) {
      if (kCp437Glyphs[b] == codePoint) return b;
    }
  }
  return -1;
}

// utf8 must not view out's storage, which is cleared before reading.
int Cp437FromUtf8(std::string_view utf8, std::string& out, int missing) {
  out.clear();
  int lacking = 0;
  for (size_t i = 0, length = 0; i < utf8.size(); i += length) {
    char32_t c = DecodeUtf8At(utf8, i, &length);
    int byte = IsInvalidByte(c) ? -1 : Cp437FromUnicode(c, Cp437Use::TEXT);
    if (byte >= 0) {
      out.push_back(static_cast<char>(byte));
      continue;
    }
    // For U+20AC, missing '?' writes one byte, while -1 copies E2 82 AC; either counts one.
    ++lacking;
    if (missing >= 0)
      out.push_back(static_cast<char>(missing));
    else
      out.append(utf8.substr(i, length));
  }
  return lacking;
}
