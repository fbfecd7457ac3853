/*
 * Checks that UTF-8 decoding and encoding undo each other, also over bytes that form no valid
 * sequence. An invalid byte decodes to one character of its own, kInvalidByteBase plus the byte,
 * and encoding turns that character back into the byte. The tables give expected characters for
 * valid and invalid text; decoding, encoding, validity and the character count must agree on each
 * row. A stepping helper then walks the same kind of text forward and backward, over fixed samples
 * and over random bytes.
 */
#include "core/text/utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

std::u32string Bytes(std::initializer_list<uint8_t> bytes) {
  std::u32string out;
  for (uint8_t b : bytes) out += kInvalidByteBase + b;
  return out;
}

TEST(Utf8, DecodesValidSequencesOfEveryLength) {
  struct Case {
    std::string_view utf8;
    std::u32string chars;
  };
  // The pairs of boundary characters are the first and last of each length: U+0080 and U+07FF,
  // U+0800 and U+FFFF, U+10000 and U+10FFFF. U+D7FF and U+E000 enclose the surrogates. The NUL row
  // passes its length, 3, because a plain literal would end at the NUL.
  const Case cases[] = {
      {"", U""},
      {"plain ASCII text, longer than eight bytes", U"plain ASCII text, longer than eight bytes"},
      {"Caf\xC3\xA9", U"Caf\u00E9"},
      {"\xD0\x96", U"\u0416"},
      {"\xE4\xB8\xAD\xE6\x96\x87", U"\u4E2D\u6587"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xC2\x80\xDF\xBF", U"\u0080\u07FF"},
      {"\xE0\xA0\x80\xEF\xBF\xBF", U"\u0800\uFFFF"},
      {"\xED\x9F\xBF\xEE\x80\x80", U"\uD7FF\uE000"},
      {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", U"\U00010000\U0010FFFF"},
      {"\xEF\xBF\xBD", U"\uFFFD"},
      {std::string_view("a\0b", 3), std::u32string(U"a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.utf8), c.chars) << c.utf8;
    EXPECT_EQ(EncodeUtf8(c.chars), c.utf8) << c.utf8;
    EXPECT_TRUE(IsValidUtf8(c.utf8)) << c.utf8;
    EXPECT_EQ(CountUtf8Characters(c.utf8), c.chars.size()) << c.utf8;
  }
}

TEST(Utf8, EachInvalidByteStandsAloneAndComesBack) {
  struct Case {
    const char* what;
    std::string_view utf8;
    std::u32string chars;
  };
  // A broken sequence is never merged into one character: "\xE4\xB8z" gives E4, B8 and then z,
  // three in all. Decoding also resumes at once, so in C3 C3 A9 only the first C3 is invalid and
  // the rest is U+00E9.
  const Case cases[] = {
      {"stray continuation", "a\x80z", U"a" + Bytes({0x80}) + U"z"},
      {"continuation run", "\xBF\xBF\xBF\xBF\xBF", Bytes({0xBF, 0xBF, 0xBF, 0xBF, 0xBF})},
      {"overlong 2", "\xC0\xAF", Bytes({0xC0, 0xAF})},
      {"overlong 2 C1", "\xC1\xBF", Bytes({0xC1, 0xBF})},
      {"overlong 3", "\xE0\x80\xAF", Bytes({0xE0, 0x80, 0xAF})},
      {"overlong 3 top", "\xE0\x9F\xBF", Bytes({0xE0, 0x9F, 0xBF})},
      {"overlong 4", "\xF0\x80\x80\xAF", Bytes({0xF0, 0x80, 0x80, 0xAF})},
      {"overlong 4 top", "\xF0\x8F\xBF\xBF", Bytes({0xF0, 0x8F, 0xBF, 0xBF})},
      {"surrogate low", "\xED\xA0\x80", Bytes({0xED, 0xA0, 0x80})},
      {"surrogate high", "\xED\xBF\xBF", Bytes({0xED, 0xBF, 0xBF})},
      {"past U+10FFFF", "\xF4\x90\x80\x80", Bytes({0xF4, 0x90, 0x80, 0x80})},
      {"F5 lead", "\xF5\x80\x80\x80", Bytes({0xF5, 0x80, 0x80, 0x80})},
      {"FE FF", "\xFE\xFF", Bytes({0xFE, 0xFF})},
      {"truncated 2 at end", "a\xC3", U"a" + Bytes({0xC3})},
      {"truncated 3 at end", "\xE4\xB8", Bytes({0xE4, 0xB8})},
      {"truncated 4 at end", "\xF0\x9F\x98", Bytes({0xF0, 0x9F, 0x98})},
      {"truncated 3 before ASCII", "\xE4\xB8z", Bytes({0xE4, 0xB8}) + U"z"},
      {"truncated before a lead", "\xC3\xC3\xA9", Bytes({0xC3}) + U"\u00E9"},
      {"Latin-1 text", "Caf\xE9 cr\xE8me", U"Caf" + Bytes({0xE9}) + U" cr" + Bytes({0xE8}) + U"me"},
      {"valid after invalid in a long run", "abcdefgh\xFFijklmnop\xC3\xA9",
       U"abcdefgh" + Bytes({0xFF}) + U"ijklmnop\u00E9"},
  };
  for (const Case& c : cases) {
    std::u32string chars = DecodeUtf8(c.utf8);
    EXPECT_EQ(chars, c.chars) << c.what;
    EXPECT_EQ(EncodeUtf8(chars), c.utf8) << c.what;
    EXPECT_FALSE(IsValidUtf8(c.utf8)) << c.what;
    EXPECT_EQ(CountUtf8Characters(c.utf8), c.chars.size()) << c.what;
  }
}

// Walking forward with DecodeUtf8At and backward with PrevUtf8Start meets
// the same characters as decoding the whole text.
void ExpectSteppingAgrees(std::string_view text) {
  std::u32string whole = DecodeUtf8(text);
  std::vector<size_t> starts;
  std::u32string forward;
  // DecodeUtf8At reports how many bytes it used through length, which the loop then adds; a length
  // of 0 would never end it.
  for (size_t at = 0, length = 0; at < text.size(); at += length) {
    starts.push_back(at);
    forward += DecodeUtf8At(text, at, &length);
  }
  ASSERT_EQ(forward, whole);
  size_t at = text.size();
  // Testing k before decrementing it lets the unsigned index reach 0 without wrapping, and skips
  // the loop for empty text.
  for (size_t k = starts.size(); k-- > 0;) {
    at = PrevUtf8Start(text, at);
    ASSERT_EQ(at, starts[k]) << "character " << k;
  }
}

TEST(Utf8, StepsForwardAndBackAlikeOverInvalidBytes) {
  ExpectSteppingAgrees("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z");
  ExpectSteppingAgrees("\x80\x80\x80\x80\x80\xE4\xB8\xAD\xBF");
  // After the four-byte character comes a stray 80. Stepping back from behind it must stop at the
  // stray byte, not run on to the F0 lead.
  ExpectSteppingAgrees("\xF0\x9F\x98\x80\x80\xE4\xB8\xE4\xB8\xAD\xED\xA0\x80\xC0\xAF");
  EXPECT_EQ(PrevUtf8Start("abc", 0), 0u);
}

TEST(Utf8, RoundTripOfAnyBytesIsExact) {
  std::string every;
  // In ascending order no lead byte is followed by a continuation byte, so all bytes from 0x80 up
  // are invalid here.
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  EXPECT_EQ(EncodeUtf8(DecodeUtf8(every)), every);
  // The fixed seed gives the same bytes on each run, so a failure can be repeated. Lengths run
  // from 0 to 23.
  std::mt19937 random(36);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 24, '\0');
    // Bytes near the lead and continuation ranges meet the edge cases most.
    for (char& b : bytes)
      b = static_cast<char>(random() % 3 ? 0x80 + random() % 0x80 : random() % 256);
    ASSERT_EQ(EncodeUtf8(DecodeUtf8(bytes)), bytes);
    ExpectSteppingAgrees(bytes);
  }
}

TEST(Utf8, EncodesWhatNoValidTextHoldsAsTheReplacementCharacter) {
  EXPECT_EQ(EncodeUtf8(std::u32string{0xD800}), "\xEF\xBF\xBD");
  // 0xDC7F and 0xDD00 lie just outside the characters that stand for the bytes 0x80 to 0xFF;
  // 0xDCE9 below lies inside and gives its byte back.
  EXPECT_EQ(EncodeUtf8(std::u32string{0xDC7F}), "\xEF\xBF\xBD");
  EXPECT_EQ(EncodeUtf8(std::u32string{0xDD00}), "\xEF\xBF\xBD");
  EXPECT_EQ(EncodeUtf8(std::u32string{0x110000}), "\xEF\xBF\xBD");
  EXPECT_EQ(EncodeUtf8(std::u32string{0xDCE9}), "\xE9");
}

}  // namespace
