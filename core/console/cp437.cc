/*
 * Converts between code page 437 bytes, Unicode code points and UTF-8. The glyph table gives the
 * forward direction; two tables built from it on first use hold the ready UTF-8 of each byte and a
 * sorted index for the way back. Cp437FromUtf8 decodes and checks a whole string, then looks up
 * each character through Cp437FromUnicode.
 */
#include "core/console/cp437.h"

#include <algorithm>
#include <array>

#include "core/console/cp437_table.h"

namespace {

// The bytes have no terminating zero, so length must go with them.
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
      // Three bytes are enough for this table's code points. U+2500, for example, becomes E2 94
      // 80.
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
  // Entry i of both arrays belongs together; the ascending order is what the binary search relies
  // on.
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

// Byte 0 is shown as a blank, so cells cleared to character 0 look empty.
char32_t Cp437ToUnicode(uint8_t byte) { return byte == 0 ? U' ' : kCp437Glyphs[byte]; }

std::string_view Cp437ToUtf8(uint8_t byte) {
  static const Utf8Glyphs glyphs = BuildUtf8();
  // The view points into the static table and stays valid until the program ends.
  return {glyphs.bytes[byte].data(), glyphs.length[byte]};
}

int Cp437FromUnicode(char32_t codePoint, Cp437Use use) {
  // ASCII and control codes map to themselves in either use.
  if (codePoint < 0x80) return static_cast<int>(codePoint);
  static const UpperHalfIndex upper = BuildUpperHalf();
  auto it = std::lower_bound(upper.codePoint.begin(), upper.codePoint.end(), codePoint);
  if (it != upper.codePoint.end() && *it == codePoint) {
    return upper.byte[static_cast<size_t>(it - upper.codePoint.begin())];
  }
  if (use == Cp437Use::GLYPHS) {
    if (codePoint == 0x2302) return 0x7F;
    // Starts at 1 because byte 0 stands for a blank and has no glyph of its own.
    for (int b = 1; b < 0x20; ++b) {
      if (kCp437Glyphs[b] == codePoint) return b;
    }
  }
  return -1;
}

int Cp437FromUtf8(std::string_view utf8, std::string& out, int missing) {
  // Cleared before reading, so utf8 must not be a view into out.
  out.clear();
  int lacking = 0;
  for (size_t i = 0; i < utf8.size();) {
    auto b = static_cast<uint8_t>(utf8[i]);
    // Counts the continuation bytes after the lead byte; -1 marks bytes that cannot start a
    // character, such as 0x80 or 0xC0.
    int need = b < 0x80 ? 0 : b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2
               : b >= 0xF0 && b <= 0xF4 ? 3 : -1;
    char32_t code = need > 0 ? b & (0x3F >> need) : b;
    bool valid = need >= 0 && i + static_cast<size_t>(need) < utf8.size();
    for (int k = 1; valid && k <= need; ++k) {
      auto c = static_cast<uint8_t>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) valid = false;
      code = code << 6 | (c & 0x3F);
    }
    // Rejects overlong forms, surrogates and values past U+10FFFF. E0 80 80 decodes to 0, below
    // 0x800, and fails.
    if (valid && ((need == 2 && code < 0x800) || (need == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
                  (code >= 0xD800 && code <= 0xDFFF))) {
      valid = false;
    }
    if (!valid) {  // not UTF-8
      ++lacking;
      out.push_back(static_cast<char>(missing >= 0 ? missing : b));
      // Steps over one byte only, so a valid character right after a broken lead is kept: in E2 41
      // the E2 is counted and the A survives.
      ++i;
      continue;
    }
    int byte = Cp437FromUnicode(code, Cp437Use::TEXT);
    if (byte >= 0) {
      out.push_back(static_cast<char>(byte));
    } else {
      ++lacking;
      if (missing >= 0)
        out.push_back(static_cast<char>(missing));
      else
        out.append(utf8.substr(i, static_cast<size_t>(need) + 1));
    }
    i += static_cast<size_t>(need) + 1;
  }
  return lacking;
}
