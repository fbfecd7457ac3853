/*
 * Checks the Windows-1252 table both ways: all 256 bytes give distinct characters that map back,
 * and characters without a byte give -1.
 */
#include "core/text/cp1252.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Cp1252, EveryByteHasItsOwnCharacterAndComesBack) {
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    char32_t c = Cp1252ToUnicode(static_cast<uint8_t>(b));
    EXPECT_TRUE(seen.insert(c).second) << b;
    EXPECT_EQ(UnicodeToCp1252(c), b) << b;
  }
}

TEST(Cp1252, HighControlsAreTheWindowsCharacters) {
  struct Case {
    uint8_t byte;
    char32_t c;
  };
  // The five bytes that Windows-1252 leaves undefined, such as 0x81, become the control of the
  // same number, which keeps the mapping reversible.
  const Case cases[] = {
      {0x41, U'A'},    {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D},
      {0x8F, 0x008F},  {0x90, 0x0090}, {0x93, 0x201C}, {0x96, 0x2013}, {0x9D, 0x009D},
      {0x9F, 0x0178},  {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp1252ToUnicode(c.byte), c.c) << int(c.byte);
  // C1 controls whose bytes are taken, and characters past Latin-1.
  for (char32_t c : {0x0080u, 0x0085u, 0x009Fu, 0x0100u, 0x0416u, 0x4E2Du, 0xDC80u, 0x110000u})
    EXPECT_EQ(UnicodeToCp1252(c), -1) << uint32_t(c);
}

}  // namespace
