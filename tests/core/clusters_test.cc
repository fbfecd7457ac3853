// Elements of text: one per user-perceived character, interned clusters,
// exact bytes for any input, and a store that never loses text when full.
#include "core/text/clusters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/unicode.h"
#include "core/text/utf8.h"

namespace {

std::u32string Elements(std::string_view utf8) {
  std::u32string out;
  DecodeElements(utf8, out);
  return out;
}

std::string Utf8(std::u32string_view elements) {
  std::string out;
  EncodeElements(elements, out);
  return out;
}

// Restores the store's bound when a test that lowered it ends.
struct StoreLimit {
  explicit StoreLimit(size_t room) { SetClusterStoreLimit(ClusterCount() + room); }
  ~StoreLimit() { SetClusterStoreLimit(kClusterMaxEntries); }
};

TEST(Clusters, EachUserPerceivedCharacterIsOneElementAndTheBytesComeBack) {
  const std::string marks40 = [] {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "\xCC\x81";  // U+0301 alone, forty times
    return s;
  }();
  struct Case {
    const char* name;
    std::string text;
    std::vector<int> widths;  // one per element
  } cases[] = {
      {"ASCII", "ab c", {1, 1, 1, 1}},
      {"Chinese", "\xE4\xB8\xAD\xE6\x96\x87", {2, 2}},
      {"e with a combining acute after ASCII", "ae\xCC\x81", {1, 1}},
      {"flag", "\xF0\x9F\x87\xA8\xF0\x9F\x87\xBF", {2}},
      {"ZWJ family",
       "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
       {2}},
      {"thumbs up with a skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", {2}},
      // Unicode 15.0's rules (utf8proc 2.8): the virama ends a cluster.
      {"Devanagari ksi", "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7\xE0\xA4\xBF", {1, 2}},
      {"forty marks: pieces of 32 and 8", marks40, {1, 1}},
      {"replacement character", "\xEF\xBF\xBD", {1}},
      {"invalid bytes, each its own",
       "a\x80\xC0\x80\xED\xA0\x80\xF8\xE2\x82",
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"CR LF is one cluster, shown as two control pictures", "a\r\nb", {1, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::u32string elements = Elements(c.text);
    ASSERT_EQ(elements.size(), c.widths.size());
    for (size_t i = 0; i < elements.size(); ++i)
      EXPECT_EQ(ElementWidth(elements[i]), c.widths[i]) << i;
    EXPECT_EQ(Utf8(elements), c.text);
    std::u32string points;
    for (char32_t e : elements) AppendCodePoints(points, e);
    EXPECT_EQ(points, DecodeUtf8(c.text));
  }
  EXPECT_EQ(Elements("a\x80")[1], char32_t{0xDC80});
  EXPECT_EQ(Elements("\xEF\xBF\xBD")[0], U'\uFFFD');
  EXPECT_EQ(Elements("\xE4\xB8\xAD")[0], U'\u4E2D') << "one code point is itself";
}

TEST(Clusters, AClusterIsInternedOnceAndKnowsItsBaseAndFolding) {
  char32_t acute = InternCluster(U"e\u0301");
  EXPECT_TRUE(IsClusterElement(acute));
  EXPECT_EQ(Elements("e\xCC\x81"), std::u32string(1, acute));
  size_t count = ClusterCount();
  EXPECT_EQ(InternCluster(U"e\u0301"), acute);
  EXPECT_EQ(ClusterCount(), count) << "the same cluster twice is one entry";
  EXPECT_EQ(ElementBase(acute), U'e');
  EXPECT_EQ(ElementBase(U'\u4E2D'), U'\u4E2D');

  EXPECT_EQ(FoldElement(InternCluster(U"E\u0301")), acute);
  EXPECT_EQ(FoldElement(acute), acute);
  EXPECT_EQ(FoldElement(U'\u03A3'), U'\u03C3');
  EXPECT_EQ(FoldElement(U'\u4E2D'), U'\u4E2D');

  EXPECT_EQ(InternCluster(U""), 0U);
  EXPECT_EQ(InternCluster(std::u32string(kClusterMaxCodePoints + 1, U'\u0301')), 0U);
  // A value of the store's range it never gave out.
  char32_t unknown = kClusterBase + kClusterMaxEntries - 1;
  EXPECT_EQ(ElementBase(unknown), U'\uFFFD');
  EXPECT_EQ(ElementWidth(unknown), 1);
  std::string text;
  AppendElementUtf8(text, unknown);
  EXPECT_EQ(text, "\xEF\xBF\xBD");
}

TEST(Clusters, AFullStoreKeepsNewClustersAsTheirCodePoints) {
  char32_t known = InternCluster(U"o\u0308");
  // Bases no other test puts these marks on, so that the clusters are new.
  const std::u32string upper = U"\u0416\u0311", fresh[] = {U"\u16A0\u0300", U"\u16A0\u0302"};
  char32_t upper_element;
  {
    StoreLimit limit(2);
    upper_element = InternCluster(upper);
    EXPECT_TRUE(IsClusterElement(upper_element));
    EXPECT_TRUE(IsClusterElement(InternCluster(fresh[0])));
    EXPECT_EQ(InternCluster(fresh[1]), 0U);

    std::string text = "x\xE1\x9A\xA0\xCC\x82o\xCC\x88";  // fresh[1], then the known cluster
    std::u32string elements = Elements(text);
    EXPECT_EQ(elements, (std::u32string{U'x', U'\u16A0', U'\u0302', known}));
    EXPECT_EQ(Utf8(elements), text);
    EXPECT_EQ(FoldElement(upper_element), upper_element) << "no room for its folded form";
  }
  EXPECT_EQ(ElementBase(FoldElement(upper_element)), U'\u0436') << "folded once there is room";
}

// Every element below U+0300 takes one cell without a lookup: no code point
// there is wide or, on its own, without a cell.
TEST(Clusters, CodePointsBelowTheCombiningMarksTakeOneCell) {
  for (char32_t c = 0; c < 0x300; ++c) {
    EXPECT_EQ(ClusterWidth(&c, 1), 1) << std::hex << static_cast<uint32_t>(c);
    EXPECT_EQ(ElementWidth(c), 1);
  }
  EXPECT_EQ(ElementWidth(U'\u0301'), 1) << "a mark on its own shows on a blank";
  EXPECT_EQ(ElementWidth(U'\U0001F600'), 2);
}

}  // namespace
