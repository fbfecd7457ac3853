/*
 * Checks the conversions between code page 437, Unicode and UTF-8, for single characters, outside
 * text and pasted text. The GLYPHS and TEXT uses differ in the bytes below 0x20 and 0x7F, which
 * are pictures in the one and controls in the other. The text conversions return how many
 * characters or stray bytes found no place. PastedText also consults hooks that stay installed
 * between calls, so the tests set them back to null.
 */
#include "core/console/cp437.h"

#include <gtest/gtest.h>

#include <string>

#include "core/console/text_characters.h"

namespace {

// Decodes exactly one character of one to three bytes, chosen by the length of the view, and
// checks nothing. That is enough for the glyphs of this code page, which all lie below U+10000.
// For C3 A9 it computes 3 << 6 | 0x29, which is 0xE9.
char32_t DecodeUtf8(std::string_view s) {
  auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
  if (s.size() == 1) return b(0);
  if (s.size() == 2) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
  return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
}

TEST(Cp437, EveryByteHasOneGlyphAndComesBack) {
  // Starts at 1 because byte 0 shows as a blank, and a blank maps back to 0x20.
  for (int b = 1; b < 256; ++b) {
    auto byte = static_cast<uint8_t>(b);
    std::string_view utf8 = Cp437ToUtf8(byte);
    ASSERT_FALSE(utf8.empty());
    char32_t c = DecodeUtf8(utf8);
    EXPECT_EQ(c, Cp437ToUnicode(byte)) << b;
    EXPECT_FALSE(c < 0x20 || c == 0x7F) << "byte " << b << " shows as a control";
    EXPECT_EQ(Cp437FromUnicode(c, Cp437Use::GLYPHS), b);
    // The smiling face of byte 0x01 comes back as 1 among glyphs, but as -1 in text, where that
    // byte means the control.
    bool controlGlyph = b < 0x20 || b == 0x7F;
    EXPECT_EQ(Cp437FromUnicode(c, Cp437Use::TEXT), controlGlyph ? -1 : b) << b;
  }
  EXPECT_EQ(Cp437ToUtf8(0x00), " ");
}

TEST(Cp437, GlyphsOfTheIbmSet) {
  struct Case {
    uint8_t byte;
    const char* utf8;
  };
  const Case cases[] = {
      {0x01, "☺"}, {0x02, "☻"}, {0x03, "♥"}, {0x07, "•"}, {0x0A, "◙"}, {0x0D, "♪"},
      {0x10, "►"}, {0x11, "◄"}, {0x14, "¶"}, {0x15, "§"}, {0x18, "↑"}, {0x19, "↓"},
      {0x1A, "→"}, {0x1B, "←"}, {0x1F, "▼"}, {0x7F, "⌂"}, {0x80, "Ç"}, {0x82, "é"},
      {0x9B, "¢"}, {0x9E, "₧"}, {0xA9, "⌐"}, {0xB0, "░"}, {0xB1, "▒"}, {0xB2, "▓"},
      {0xB3, "│"}, {0xC4, "─"}, {0xC9, "╔"}, {0xCE, "╬"}, {0xDB, "█"}, {0xE1, "ß"},
      {0xE3, "π"}, {0xE6, "µ"}, {0xF9, "∙"}, {0xFA, "·"}, {0xFE, "■"}, {0xFF, "\xC2\xA0"},
      {'A', "A"},  {' ', " "},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUtf8(c.byte), c.utf8) << std::hex << int{c.byte};
}

TEST(Cp437, TextKeepsControlsAndRefusesWhatCp437Lacks) {
  EXPECT_EQ(Cp437FromUnicode(U'\t', Cp437Use::TEXT), 0x09);
  EXPECT_EQ(Cp437FromUnicode(U'\x7F', Cp437Use::TEXT), 0x7F);
  EXPECT_EQ(Cp437FromUnicode(U'\0', Cp437Use::TEXT), 0x00);
  EXPECT_EQ(Cp437FromUnicode(U'§', Cp437Use::TEXT), -1);
  EXPECT_EQ(Cp437FromUnicode(U'§', Cp437Use::GLYPHS), 0x15);
  EXPECT_EQ(Cp437FromUnicode(U'€', Cp437Use::TEXT), -1);
  EXPECT_EQ(Cp437FromUnicode(U'€', Cp437Use::GLYPHS), -1);
  EXPECT_EQ(Cp437FromUnicode(U'β', Cp437Use::TEXT), -1);  // 0xE1 is sharp s, one code point each
  EXPECT_EQ(Cp437FromUnicode(0x110000, Cp437Use::GLYPHS), -1);
}

}  // namespace

namespace {

TEST(Cp437, TextFromOutsideIsConvertedWhereItCanBe) {
  struct Case {
    const char* utf8;
    int missing;
    const char* cp437;
    int lacking;
  };
  // The missing argument is the byte put in place of what cannot be converted; -1 copies the
  // source bytes instead. The count is the same either way.
  const Case cases[] = {
      {"r\xC3\xA9sum\xC3\xA9.tex", -1, "r\x82sum\x82.tex", 0},
      {"a\tb\r\n", '?', "a\tb\r\n", 0},
      {"\xE2\x82\xAC 5", '?', "? 5", 1},            // the euro sign: CP437 lacks it
      {"\xE2\x82\xAC 5", -1, "\xE2\x82\xAC 5", 1},  // kept as it was
      {"x\xFFy\xC3", '?', "x?y?", 2},               // not UTF-8
      {"x\xFFy\xC3", -1, "x\xFFy\xC3", 2},
      {"\xCE\xB1\xE2\x94\x80", -1, "\xE0\xC4", 0},  // alpha, a box line
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(Cp437FromUtf8(c.utf8, out, c.missing), c.lacking) << c.utf8;
    EXPECT_EQ(out, c.cp437) << c.utf8;
  }
}

// Pasted text: what code page 437 has becomes its byte, what it lacks the
// code the typed-character hook gives, and the rest a '?' each.
TEST(PastedText, CharactersBeyondCodePage437TakeTheHooksCodes) {
  // A valid character counts once however long it is, so the four bytes of the emoji give one
  // question mark. Invalid input counts by the byte: the overlong form and the surrogate give
  // five.
  struct Case {
    const char* name;
    std::string utf8, withHook, without;
    int lackingWith, lackingWithout;
  } cases[] = {
      {"ASCII and an accent", "a\xC3\xA9", "a\x82", "a\x82", 0, 0},
      {"a euro sign", "5\xE2\x82\xAC", "5\x05", "5?", 0, 1},
      {"a character no code is left for", "\xC5\x81", "?", "?", 1, 1},
      {"beyond the plane", "\xF0\x9F\x98\x80!", "?!", "?!", 1, 1},
      {"an overlong form and a surrogate", "\xC0\xAF\xED\xA0\x80", "?????", "?????", 5, 5},
      {"cut off", "x\xE2\x82", "x??", "x??", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    // The hook's 0x05 goes into the text as it is and the euro no longer counts as lacking; -1
    // leaves the question mark.
    ConsoleSetTypedCharacterHook([](char32_t ch) { return ch == U'\u20AC' ? 0x05 : -1; });
    EXPECT_EQ(PastedText(c.utf8, out), c.lackingWith);
    EXPECT_EQ(out, c.withHook);
    ConsoleSetTypedCharacterHook(nullptr);
    EXPECT_EQ(PastedText(c.utf8, out), c.lackingWithout);
    EXPECT_EQ(out, c.without);
  }
  // A text that keeps UTF-8 as it stands takes the bytes of what code page
  // 437 lacks; bytes that are no UTF-8 stay refused.
  ConsoleSetTypedCharacterHook([](char32_t) { return kTypedAsUtf8; });
  std::string out;
  // The first character has a byte of its own, 0x82. The next two pass as UTF-8, and only the
  // stray C0 is replaced and counted.
  EXPECT_EQ(PastedText("\xC3\xA9\xC5\x81\xF0\x9F\x98\x80\xC0", out), 1);
  EXPECT_EQ(out, "\x82\xC5\x81\xF0\x9F\x98\x80?");
  ConsoleSetTypedCharacterHook(nullptr);
  // A control byte that is a code of the text is no character of the paste.
  ConsoleSetTextCodeHook([](uint8_t b) { return b == 0x01 ? U'\u2014' : U'\0'; });
  // The hook claims 0x01 alone, so that byte is refused, while 0x02 and the tab pass unchanged.
  EXPECT_EQ(PastedText("a\x01\x02\tb", out), 1);
  EXPECT_EQ(out, "a?\x02\tb");
  ConsoleSetTextCodeHook(nullptr);
}

}  // namespace
