/*
 * Table-driven tests for character widths, display glyphs, character classes, case folding and the
 * cutting of text into grapheme clusters. The single-character tests each run one function over a
 * local table of code points and print the failing one in hex. The cluster tests share
 * kClusterCases, which holds each text with its expected clusters and widths. One test cuts these
 * texts forward and measures them; another turns the same clusters into offsets and compares the
 * backward and UTF-8 searches with them. No test leaves state behind, so their order does not
 * matter.
 */
#include "core/text/unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/utf8.h"

namespace {

TEST(CharWidth, CellsOfSingleCharacters) {
  struct Case {
    char32_t c;
    int width;
  };
  // A zero here means that the character adds no cell to the one before it. Standing alone, such a
  // character still takes a cell: U+0301 is 0 here, yet a cluster made only of U+0301 is 1 wide in
  // kClusterCases.
  const Case cases[] = {
      {U'a', 1},      {U'~', 1},      {0x00E9, 1},  // é
      {0x0416, 1},    {0x05D0, 1},    {0x0627, 1},  // Ж, Hebrew alef, Arabic alef
      {0x00B1, 1},    {0x2500, 1},    {0x03B1, 1},  // ambiguous width: ±, ─, α
      {0x4E2D, 2},    {0x3042, 2},    {0xAC00, 2},  // 中, あ, 가
      {0xFF21, 2},    {0x3000, 2},    {0x1100, 2},  // fullwidth A, ideographic space, jamo L
      {0x1F600, 2},   {0x1F44D, 2},   {0x2614, 2},  // 😀, 👍, ☔ (emoji presentation)
      {0x20000, 2},                                 // CJK extension B
      {0x0301, 0},    {0x20DD, 0},    {0x200B, 0},  // combining acute, enclosing circle, ZWSP
      {0x200D, 0},    {0xFE0F, 0},    {0x1160, 0},  // ZWJ, VS16, jamo V
      {0x11A8, 0},                                  // jamo T
      {0x263A, 1},    {0x2764, 1},                  // ☺ and ❤ are text by default
      {0x093E, 1},    {0x0600, 1},    {0xFF9E, 1},  // spacing mark, Arabic number sign, ﾞ
      // Controls take their glyph's cell.
      {0x00, 1},      {0x09, 1},      {0x1B, 1},    {0x7F, 1},    {0x85, 1},
      {0x202E, 1},    {0x2066, 1},    {0xDCE9, 1},  {0x110000, 1},
  };
  // The cast makes the code point print as a number, whatever the language standard does with a
  // char32_t on a narrow stream.
  for (const Case& c : cases) EXPECT_EQ(CharWidth(c.c), c.width) << std::hex << uint32_t(c.c);
}

TEST(DisplayGlyph, ControlsAndReorderingCharactersShowVisibly) {
  struct Case {
    char32_t c;
    char32_t glyph;
  };
  // C0 controls map to 0x2400 plus their code, so 0x1B gives 0x241B; 0x7F breaks that pattern with
  // 0x2421. The entries 0x202F, 0x2065 and 0x206A lie just outside the replaced ranges 0x202A to
  // 0x202E and 0x2066 to 0x2069, so they catch a range that is one too long.
  const Case cases[] = {
      {0x00, 0x2400},   {0x09, 0x2409},   {0x1B, 0x241B},   {0x1F, 0x241F},   {0x7F, 0x2421},
      {0x80, 0xFFFD},   {0x9F, 0xFFFD},   {0x061C, 0xFFFD}, {0x200E, 0xFFFD}, {0x200F, 0xFFFD},
      {0x202A, 0xFFFD}, {0x202E, 0xFFFD}, {0x2066, 0xFFFD}, {0x2069, 0xFFFD}, {0x2028, 0xFFFD},
      {0x2029, 0xFFFD}, {0xD800, 0xFFFD}, {0xDC80, 0xFFFD}, {0xDFFF, 0xFFFD}, {0x110000, 0xFFFD},
      // Everything else is itself, U+FFFD included.
      {U' ', U' '},     {U'a', U'a'},     {0xA0, 0xA0},     {0x0301, 0x0301}, {0x200D, 0x200D},
      {0x202F, 0x202F}, {0x2065, 0x2065}, {0x206A, 0x206A}, {0x4E2D, 0x4E2D}, {0xFFFD, 0xFFFD},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayGlyph(c.c), c.glyph) << std::hex << uint32_t(c.c);
}

// The clusters of text, as NextGraphemeBreak cuts it.
std::vector<std::u32string> Clusters(std::u32string_view text) {
  std::vector<std::u32string> out;
  for (size_t at = 0; at < text.size();) {
    size_t next = NextGraphemeBreak(text.data(), text.size(), at);
    // The loop advances only through this result, so a break has to lie strictly after the
    // position it was asked for.
    EXPECT_GT(next, at);
    out.emplace_back(text.substr(at, next - at));
    at = next;
  }
  return out;
}

// The clusters joined in order must give text again, because AllFormsAgree adds up their sizes to
// get offsets into it. The widths hold one entry per cluster, in the same order.
struct ClusterCase {
  const char* what;
  std::u32string text;
  std::vector<std::u32string> clusters;
  std::vector<int> widths;
};

const ClusterCase kClusterCases[] = {
    {"ASCII", U"ab", {U"a", U"b"}, {1, 1}},
    {"combining acute", U"e\u0301x", {U"e\u0301", U"x"}, {1, 1}},
    {"marks stack", U"a\u0301\u0323\u0308", {U"a\u0301\u0323\u0308"}, {1}},
    {"mark after a wide character", U"\u4E2D\u0301\u6587", {U"\u4E2D\u0301", U"\u6587"}, {2, 2}},
    {"only combining marks", U"\u0301\u0301\u0301", {U"\u0301\u0301\u0301"}, {1}},
    {"zero-width space alone", U"\u200B", {U"\u200B"}, {1}},
    {"Hangul jamo LVT", U"\u1100\u1161\u11A8\u1100", {U"\u1100\u1161\u11A8", U"\u1100"}, {2, 2}},
    {"Hangul syllable and T", U"\uAC00\u11A8", {U"\uAC00\u11A8"}, {2}},
    {"flags pair up", U"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7\U0001F1EC",
     {U"\U0001F1E9\U0001F1EA", U"\U0001F1EB\U0001F1F7", U"\U0001F1EC"}, {2, 2, 2}},
    {"VS16 makes text emoji wide", U"\u2764\uFE0F\u263A", {U"\u2764\uFE0F", U"\u263A"}, {2, 1}},
    {"keycap", U"1\uFE0F\u20E3", {U"1\uFE0F\u20E3"}, {2}},
    {"ZWJ family", U"\U0001F468\u200D\U0001F469\u200D\U0001F467x",
     {U"\U0001F468\u200D\U0001F469\u200D\U0001F467", U"x"}, {2, 1}},
    {"ZWJ after text presentation", U"\u2764\u200D\U0001F525", {U"\u2764\u200D\U0001F525"}, {2}},
    {"rainbow flag", U"\U0001F3F3\uFE0F\u200D\U0001F308", {U"\U0001F3F3\uFE0F\u200D\U0001F308"}, {2}},
    {"skin tone", U"\U0001F44D\U0001F3FD", {U"\U0001F44D\U0001F3FD"}, {2}},
    {"Devanagari spacing mark", U"\u0915\u093E", {U"\u0915\u093E"}, {2}},
    {"Arabic number sign over a digit", U"\u0600\u0661\u0662", {U"\u0600\u0661", U"\u0662"}, {2, 1}},
    {"halfwidth voiced mark", U"\uFF76\uFF9E", {U"\uFF76\uFF9E"}, {2}},
    {"CR LF is one, of two pictures", U"\r\na", {U"\r\n", U"a"}, {2, 1}},
    {"controls stand alone", U"\u0001\u0301", {U"\u0001", U"\u0301"}, {1, 1}},
    {"invalid bytes stand alone", U"\xDCC3\u0301\xDCA9", {U"\xDCC3", U"\u0301", U"\xDCA9"}, {1, 1, 1}},
    {"bidi override", U"a\u202Eb", {U"a", U"\u202E", U"b"}, {1, 1, 1}},
};

TEST(Graphemes, ClustersAndTheirWidths) {
  for (const ClusterCase& c : kClusterCases) {
    std::vector<std::u32string> clusters = Clusters(c.text);
    EXPECT_EQ(clusters, c.clusters) << c.what;
    std::vector<int> widths;
    // Measures the clusters actually found, not the expected ones, so a wrong cut usually fails
    // here as well as above.
    for (const std::u32string& cluster : clusters) widths.push_back(ClusterWidth(cluster));
    EXPECT_EQ(widths, c.widths) << c.what;
    size_t total = 0;
    for (int width : c.widths) total += static_cast<size_t>(width);
    // The width of a whole text has to equal the sum over its clusters, in UTF-32 and in UTF-8
    // alike. For the ZWJ family followed by x that is 2 + 1 = 3.
    EXPECT_EQ(TextWidth(c.text), total) << c.what;
    EXPECT_EQ(TextWidth(EncodeUtf8(c.text)), total) << c.what;
  }
}

// Backward and UTF-8 forms find the same breaks as the forward scan.
TEST(Graphemes, AllFormsAgree) {
  for (const ClusterCase& c : kClusterCases) {
    // Offsets of all cluster boundaries, both ends included. The text of "combining acute" has
    // clusters of 2 and 1 characters, which gives 0, 2, 3.
    std::vector<size_t> breaks{0};
    for (const std::u32string& cluster : c.clusters) breaks.push_back(breaks.back() + cluster.size());
    const std::u32string& s = c.text;
    for (size_t k = breaks.size() - 1; k > 0; --k) {
      // Starts inside the cluster as well as at its end: every such position must lead back to the
      // cluster's start. With breaks 0, 2, 3, position 3 gives 2, and positions 2 and 1 both give
      // 0.
      for (size_t at = breaks[k - 1] + 1; at <= breaks[k]; ++at)
        EXPECT_EQ(PrevGraphemeBreak(s.data(), s.size(), at), breaks[k - 1]) << c.what << " at " << at;
    }
    std::string utf8 = EncodeUtf8(s);
    // The same boundaries counted in bytes. U+0301 takes two bytes, so "combining acute" now gives
    // 0, 3, 4. Unlike the loop above, the checks below ask only at true boundaries, not in the
    // middle of a cluster.
    std::vector<size_t> byteBreaks{0};
    for (const std::u32string& cluster : c.clusters)
      byteBreaks.push_back(byteBreaks.back() + EncodeUtf8(cluster).size());
    for (size_t k = 0; k + 1 < byteBreaks.size(); ++k) {
      EXPECT_EQ(NextGraphemeBreak(utf8, byteBreaks[k]), byteBreaks[k + 1]) << c.what;
      EXPECT_EQ(PrevGraphemeBreak(utf8, byteBreaks[k + 1]), byteBreaks[k]) << c.what;
    }
  }
}

// Positions past the end count as the end: going forward from 7 in a text of 2 gives 2, and going
// back from 9 gives 1, the start of the last character. Going back from 0 stays at 0.
TEST(Graphemes, OutOfRangeAndEmpty) {
  const char32_t s[] = {U'a', U'b'};
  EXPECT_EQ(NextGraphemeBreak(s, 2, 2), 2u);
  EXPECT_EQ(NextGraphemeBreak(s, 2, 7), 2u);
  EXPECT_EQ(PrevGraphemeBreak(s, 2, 0), 0u);
  EXPECT_EQ(PrevGraphemeBreak(s, 2, 9), 1u);
  // A default string_view has a null data pointer, so the empty case must be answered without
  // reading a byte.
  EXPECT_EQ(NextGraphemeBreak(std::string_view(), 0), 0u);
  EXPECT_EQ(PrevGraphemeBreak(std::string_view(), 0), 0u);
  // No characters means no cells, in contrast to a cluster of marks alone, which takes one.
  EXPECT_EQ(ClusterWidth(s, 0), 0);
}

TEST(Graphemes, FlagsPairFromTheCorrectEndGoingBack) {
  // Five regional indicators: pairs from the start, the odd one last.
  std::u32string flags(5, 0x1F1E6);
  // Going back, the number of indicators before the position decides the pairing. Five of them
  // split as 0-2, 2-4 and 4-5, so the answer is 4; pairing the last two blindly would give 3.
  // Position 3 lies inside the second pair and leads to its start, 2.
  EXPECT_EQ(PrevGraphemeBreak(flags.data(), 5, 5), 4u);
  EXPECT_EQ(PrevGraphemeBreak(flags.data(), 5, 4), 2u);
  EXPECT_EQ(PrevGraphemeBreak(flags.data(), 5, 3), 2u);
  EXPECT_EQ(PrevGraphemeBreak(flags.data(), 5, 2), 0u);
}

TEST(IsLetterOrDigit, WordCharactersOfEveryScript) {
  // Combining and spacing marks (U+0301, U+093E) count as word characters, so an accented word
  // stays in one piece. The casts give all elements one type, without which the braced list could
  // not be deduced.
  for (char32_t c : {U'a', U'Z', U'0', U'9', char32_t(0xE9), char32_t(0x0416), char32_t(0x03C9),
                     char32_t(0x05D0), char32_t(0x0627), char32_t(0x4E2D), char32_t(0x3042),
                     char32_t(0xAC00), char32_t(0x0301), char32_t(0x093E), char32_t(0x0661),
                     char32_t(0x02B0), char32_t(0x01C5)})
    EXPECT_TRUE(IsLetterOrDigit(c)) << std::hex << uint32_t(c);
  // The characters @, [, ` and { are the direct neighbours of A-Z and a-z in ASCII and catch range
  // ends that are off by one. Number-like signs such as U+00B2 and U+2160 do not count as digits
  // or letters.
  for (char32_t c : {U' ', U'_', U'-', U'\\', U'{', U'@', U'`', U'[', char32_t(0xA0),
                     char32_t(0x00B2), char32_t(0x2013), char32_t(0x3001), char32_t(0x1F600),
                     char32_t(0x2160), char32_t(0xDCE9), char32_t(0x110000)})
    EXPECT_FALSE(IsLetterOrDigit(c)) << std::hex << uint32_t(c);
}

TEST(CharacterClasses, GraphicRightToLeftAndPictographs) {
  struct Case {
    char32_t c;
    bool graphic, rightToLeft, pictograph;
  };
  // The three classes are independent questions about one character. The Arabic digit U+0663
  // counts as right to left like the letters, and U+2713 is graphic without being a pictograph,
  // although U+263A is one.
  const Case cases[] = {
      {U'a', true, false, false},     {U' ', false, false, false},    {0x0A, false, false, false},
      {0x00A0, false, false, false},  {0x0301, false, false, false},  {0x200B, false, false, false},
      {0x202E, false, false, false},  {0x2028, false, false, false},  {0xE000, false, false, false},
      {0x0378, false, false, false},  {0xDC80, false, false, false},  {0x110000, false, false, false},
      {0x05D0, true, true, false},    {0x0627, true, true, false},    {0x0663, true, true, false},
      {0x4E2D, true, false, false},   {0x2014, true, false, false},   {0x2713, true, false, false},
      {0x2122, true, false, true},    {0x263A, true, false, true},    {0x1F600, true, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsGraphic(c.c), c.graphic) << std::hex << uint32_t(c.c);
    EXPECT_EQ(IsRightToLeft(c.c), c.rightToLeft) << std::hex << uint32_t(c.c);
    EXPECT_EQ(IsPictograph(c.c), c.pictograph) << std::hex << uint32_t(c.c);
  }
}

TEST(FoldCase, OneCharacterForEveryCaseForm) {
  struct Case {
    char32_t c;
    char32_t folded;
  };
  // Folding yields exactly one character, so U+00DF stays itself instead of becoming "ss", and
  // U+1E9E folds to it. Several forms can meet in one: U+03A3 and U+03C2 both give U+03C3. The
  // result is not always the lower case, as U+13F8 folds to U+13F0, and its UTF-8 length may
  // differ: U+212A has three bytes, its folded k one.
  const Case cases[] = {
      {U'A', U'a'},     {U'a', U'a'},     {U'@', U'@'},     {U'[', U'['},     {U'0', U'0'},
      {0x00C9, 0x00E9}, {0x00E9, 0x00E9}, {0x0178, 0x00FF}, {0x0416, 0x0436}, {0x0401, 0x0451},
      {0x03A3, 0x03C3}, {0x03C2, 0x03C3}, {0x212A, U'k'},   {0x017F, U's'},   {0x00B5, 0x03BC},
      {0x00DF, 0x00DF}, {0x1E9E, 0x00DF}, {0x0130, U'i'},   {0x0131, 0x0131}, {0x1F88, 0x1F80},
      {0x0149, 0x0149}, {0x01C5, 0x01C6}, {0x13F8, 0x13F0}, {0xFF21, 0xFF41}, {0x10400, 0x10428},
      {0x4E2D, 0x4E2D}, {0xDCC9, 0xDCC9}, {0x110000, 0x110000},
  };
  for (const Case& c : cases) EXPECT_EQ(FoldCase(c.c), c.folded) << std::hex << uint32_t(c.c);
}

}  // namespace
