#include "core/console/cp437.h"

#include <algorithm>
#include <array>

#include "core/console/cp437_table.h"

namespace {

struct Utf8Glyphs {
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<uint8_t, 256> length{};
};

Utf8Glyphs BuildUtf8() {
  Utf8Glyphs g;
  for (int b = 0; b < 256; ++b) {
    char32_t c = Cp437ToUnicode(static_cast<uint8_t>(b));
    auto& out = g.bytes[b];
    if (c < 0x80) {
      out[0] = static_cast<char>(c);
      g.length[b] = 1;
    } else if (c < 0x800) {
      out[0] = static_cast<char>(0xC0 | c >> 6);
      out[1] = static_cast<char>(0x80 | (c & 0x3F));
      g.length[b] = 2;
    } else {
      out[0] = static_cast<char>(0xE0 | c >> 12);
      out[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out[2] = static_cast<char>(0x80 | (c & 0x3F));
      g.length[b] = 3;
    }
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
    for (int b = 1; b < 0x20; ++b) {
      if (kCp437Glyphs[b] == codePoint) return b;
    }
  }
  return -1;
}
