// Which files are 8-bit (Windows-1252) rather than UTF-8 with a stray byte,
// and the exact conversions between Windows-1252 and UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "storage/encoding.h"

namespace {

// Feeds the text in pieces, so that sequences are split between calls and the classifier has to
// carry its state across them. piece must not be 0, or the loop would not end.
TextClassifier Classified(const std::string& text, size_t piece) {
  TextClassifier classifier;
  for (size_t at = 0; at < text.size(); at += piece) {
    size_t n = std::min(piece, text.size() - at);
    classifier.Feed(reinterpret_cast<const uint8_t*>(text.data() + at), n);
  }
  return classifier;
}

// Stray bytes are weighed against complete sequences. One stray against three sequences stays
// UTF-8, while two against one is 8-bit. In the last case two bytes are cut off after two
// sequences, and a tie does not count as 8-bit.
TEST(EightBitText, AFileIsEightBitWhenItHoldsMoreStrayBytesThanUtf8Sequences) {
  struct Case {
    const char* name;
    std::string text;
    bool valid, eightBit;
  } cases[] = {
      {"ASCII", "plain text\n", true, false},
      {"UTF-8", "caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80\n", true, false},
      {"Latin-1", "caf\xE9 na\xEFve\n", false, true},
      {"UTF-8 with one stray byte", "caf\xC3\xA9 \xC3\xA9t\xC3\xA9 \xE9\n", false, false},
      {"Latin-1 holding \xC3\xA9 by chance", "\xC3\xA9 caf\xE9 na\xEFve\n", false, true},
      {"an overlong form: two bytes alone", "\xC0\x80\n", false, true},
      {"an encoded surrogate: three bytes alone", "\xC3\xA9\xED\xA0\x80\n", false, true},
      {"a sequence the end cuts off", "\xC3\xA9\xE2\x82", false, true},
      {"a sequence cut by ASCII", "\xC3\xA9\xC3\xA9\xE2\x82z", false, false},
  };
  for (const Case& c : cases) {
    for (size_t piece : {size_t{1}, size_t{2}, size_t{5}, c.text.size()}) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
      TextClassifier classifier = Classified(c.text, piece);
      EXPECT_EQ(classifier.Valid(), c.valid);
      EXPECT_EQ(classifier.EightBit(), c.eightBit);
    }
  }
}

TEST(EightBitText, EveryByteComesBackFromItsUtf8) {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  std::string utf8, back;
  Cp1252ToUtf8(bytes, utf8);
  // The 128 ASCII bytes take one byte each, so the UTF-8 form of 0x80 starts at offset 0x80.
  EXPECT_EQ(utf8.substr(0x80, 3), "\xE2\x82\xAC") << "0x80 is the euro sign";
  size_t badAt = 0;
  ASSERT_TRUE(Utf8ToCp1252(utf8, back, &badAt));
  EXPECT_EQ(back, bytes);
}

TEST(EightBitText, ACharacterWindows1252LacksIsFoundWhereItStands) {
  std::string out;
  size_t badAt = 0;
  EXPECT_FALSE(Utf8ToCp1252("caf\xC3\xA9 \xE4\xB8\xAD!", out, &badAt));
  // The position counts bytes of the UTF-8 input: 3 for caf, 2 for the accented letter and 1 for
  // the space. The output up to there has just 5 bytes.
  EXPECT_EQ(badAt, 6u);
  EXPECT_EQ(out, "caf\xE9 ");
  out.clear();
  EXPECT_TRUE(
      Utf8ToCp1252("a\xFF"
                   "b",
                   out, &badAt))
      << "an invalid byte read is written as itself";
  // The literal is split because b is a hex digit and would otherwise become part of the escape.
  EXPECT_EQ(out,
            "a\xFF"
            "b");
}

}  // namespace
