// How a file is classified, wherever in it (and in which piece) the bytes
// that decide it fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "storage/buffer.h"
#include "storage/encoding.h"
#include "tests/support/utf8_run.h"

namespace {

// Feeds the text in pieces, the last one possibly shorter, so the classifier has to carry an
// unfinished sequence from one call to the next. Format is asked after the last piece.
uint8_t Classify(const std::string& text, size_t piece) {
  TextClassifier classifier;
  for (size_t at = 0; at < text.size(); at += piece) {
    size_t n = text.size() - at < piece ? text.size() - at : piece;
    classifier.Feed(reinterpret_cast<const uint8_t*>(text.data() + at), n);
  }
  return classifier.Format();
}

TEST(EncodingTest, TheDecidingBytesCountAtEveryOffsetAndAcrossPieces) {
  // The table knows three results: UTF-8 whose characters can be held as single bytes, valid UTF-8
  // kept as raw bytes, and 0 for text that is not valid UTF-8.
  const uint8_t kUtf8Lf = FORMAT_UTF8;
  const uint8_t kBytesLf = FORMAT_UTF8_BYTES;
  struct Case {
    const char* name;
    std::string inner;
    uint8_t format;
  } cases[] = {
      {"ASCII", "plain", kUtf8Lf},
      {"an accent", "caf\xC3\xA9", kUtf8Lf},
      {"a box line", "\xE2\x94\x80", kUtf8Lf},
      {"Latin-1", "caf\xE9", 0},
      {"a lone continuation byte", "a\x80z", 0},
      {"a sequence cut by ASCII", "\xC3z", 0},
      {"a surrogate", "\xED\xA0\x80", 0},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", 0},
      {"a character code page 437 lacks: a code", "\xE2\x82\xAC", kUtf8Lf},
      {"a four-byte character", "\xF0\x9F\x98\x80", kBytesLf},
      {"a combining mark", "e\xCC\x81", kBytesLf},
      {"a wide character", "\xE4\xB8\xAD", kBytesLf},
      {"a byte-order mark", "\xEF\xBB\xBF", kBytesLf},
      {"a control glyph's character", "\xE2\x98\xBA", kBytesLf},
  };
  for (const Case& c : cases) {
    // Shifting the text moves the deciding bytes across the piece borders. With 4 bytes before
    // "caf\xC3\xA9" and pieces of 8, the C3 ends the first piece and the A9 opens the second.
    for (size_t before = 0; before < 20; ++before) {
      std::string text = std::string(before, 'x') + c.inner + std::string(19, 'y') + "\n";
      for (size_t piece : {size_t{1}, size_t{3}, size_t{8}, text.size()}) {
        EXPECT_EQ(Classify(text, piece), c.format)
            << c.name << ", " << before << " bytes before, pieces of " << piece;
      }
    }
  }
  // The 40 letters fill five pieces, so the lead byte arrives alone in the last one. No later byte
  // can show it to be incomplete; Format has to notice the pending sequence itself.
  EXPECT_EQ(Classify(std::string(40, 'x') + "\xC3", 8), 0)
      << "a sequence the file's end cuts off: byte for byte";
}

// The characters beyond code page 437 as they first come, each with a
// control byte the file does not hold; more than there are codes: raw.
TEST(EncodingTest, CharactersBeyondCodePage437GetTheFreeControlBytesInTheirOrder) {
  // Returns the classifier itself, so that both its format and its codes can be asked for.
  auto classify = [](const std::string& text) {
    TextClassifier classifier;
    classifier.Feed(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return classifier;
  };
  // An em dash, then a euro sign; the file holds 0x01 and a form feed.
  TextClassifier c = classify(
      "a\x01\xE2\x80\x94"
      "b\x0C\xE2\x82\xAC\xE2\x80\x94\tc\r\n");
  ASSERT_EQ(c.Format(), FORMAT_UTF8);
  TextCodes codes = c.Codes();
  // Bit n stands for control byte n of the file's own. The tab, CR and LF in the text are not
  // counted.
  EXPECT_EQ(codes.held, 1u << 0x01 | 1u << 0x0C);
  // 0x01 is taken, so the em dash, which comes first, gets 0x02 and the euro sign 0x03. The second
  // em dash uses the code it already has.
  EXPECT_EQ(codes.Find(U'\u2014'), 0x02);
  EXPECT_EQ(codes.Find(U'\u20AC'), 0x03);
  // Of 25 codes the file's own control bytes take two and the two new characters another two,
  // leaving 21.
  EXPECT_EQ(codes.Free(), 25 - 2 - 2);

  // As many distinct characters as there are codes, then one more.
  std::string letters = Utf8Run(0x0100, 25);
  EXPECT_EQ(classify(letters).Format(), FORMAT_UTF8);
  EXPECT_EQ(classify(letters).Codes().Free(), 0);
  EXPECT_EQ(classify(letters + "\xC5\x90").Format(), FORMAT_UTF8_BYTES) << "one more: raw";
  // The 0x02 leaves 24 codes for 25 characters, so the text that just fitted now has to stay raw.
  EXPECT_EQ(classify("\x02" + letters).Format(), FORMAT_UTF8_BYTES)
      << "a control byte of the file's own leaves a code fewer";
  // A thousand distinct characters: raw, and the classifier keeps no more.
  std::string many = Utf8Run(0x0400, 1000);
  EXPECT_EQ(classify(many).Format(), FORMAT_UTF8_BYTES);
}

TEST(EncodingTest, ALineEndingInLfAloneIsFoundAnywhereAndAcrossPieces) {
  struct Case {
    std::string text;
    bool bare;
  } cases[] = {
      {"a\nb", true},     {"a\r\nb\r\n", false}, {"a\rb\r", false},      {"\n", true},
      {"a\r\n\nb", true}, {"a\r\r\n", false},    {"no line end", false},
  };
  for (const Case& c : cases) {
    // The offsets put the line end on both sides of a piece border. In pieces of 255 with 254
    // bytes before, the "a" ends the first piece and the byte after it opens the second.
    for (size_t before : {size_t{0}, size_t{7}, size_t{254}, size_t{300}}) {
      // The tail ends in CR LF, so it adds no bare line feed of its own and the answer depends on
      // the case's text.
      std::string text = std::string(before, 'x') + c.text + std::string(300, 'y') + "\r\n";
      for (size_t piece : {size_t{1}, size_t{2}, size_t{255}, text.size()}) {
        // With pieces of 1 byte a CR and its LF come in separate calls, so the classifier must
        // remember the last byte; otherwise the LF would look bare.
        TextClassifier classifier;
        for (size_t at = 0; at < text.size(); at += piece) {
          size_t n = std::min(piece, text.size() - at);
          classifier.Feed(reinterpret_cast<const uint8_t*>(text.data() + at), n);
        }
        EXPECT_EQ(classifier.BareLineFeeds(), c.bare)
            << c.text << ", " << before << " before, pieces of " << piece;
      }
    }
  }
}

TEST(EncodingTest, TheAsciiPrefixEndsAtTheFirstHighByte) {
  for (size_t at = 0; at < 20; ++at) {
    std::string text = std::string(at, 'a') + "\xC3\xA9" + std::string(10, 'b');
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    EXPECT_EQ(AsciiPrefix(bytes, text.size()), at);
    // The length bounds the scan: cut just before the high byte, the whole piece is the prefix,
    // including the empty one at 0.
    EXPECT_EQ(AsciiPrefix(bytes, at), at);
    EXPECT_FALSE(AllAscii(bytes, text.size()));
    // Starting behind the two high bytes leaves the ten letters, at a different alignment in each
    // round.
    EXPECT_TRUE(AllAscii(bytes + at + 2, 10));
  }
}

}  // namespace
