#include "core/text/unicode.h"

#include <utf8proc.h>

#include <string>

#include "core/text/utf8.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kVariationSelector16 = 0xFE0F;
constexpr char32_t kZeroWidthJoiner = 0x200D;

// Values past U+10FFFF as U+FFFD, so that utf8proc only sees code points.
utf8proc_int32_t CodePoint(char32_t c) {
  return static_cast<utf8proc_int32_t>(c > 0x10FFFF ? kReplacement : c);
}

int BoundClass(char32_t c) {
  return utf8proc_get_property(CodePoint(c))->boundclass;
}

bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

bool IsBidiControl(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

// Whether a cluster ends between before and after, for a scan that
// started at a break with a fresh state. Lone surrogates (invalid bytes)
// are controls: a cluster of their own.
bool BreakBetween(char32_t before, char32_t after, utf8proc_int32_t* state) {
  if (IsSurrogate(before) || IsSurrogate(after)) {
    if (state) *state = 0;
    return true;
  }
  return utf8proc_grapheme_break_stateful(CodePoint(before), CodePoint(after), state);
}

// Whether a cluster surely ends between before and after, whatever came
// earlier: the breaks that depend on it follow a ZWJ (emoji ZWJ sequences)
// or stand between regional indicators (flags go in pairs).
bool CertainBreak(char32_t before, char32_t after) {
  if (before == kZeroWidthJoiner) return false;
  if (BoundClass(before) == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR &&
      BoundClass(after) == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR)
    return false;
  return BreakBetween(before, after, nullptr);
}

}  // namespace

char32_t DisplayGlyph(char32_t c) {
  if (c < 0x20) return 0x2400 + c;
  if (c == 0x7F) return 0x2421;
  if (c < 0x80) return c;
  if (c < 0xA0 || IsBidiControl(c) || c == 0x2028 || c == 0x2029 || IsSurrogate(c) || c > 0x10FFFF)
    return kReplacement;
  return c;
}

int CharWidth(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return 1;
  c = DisplayGlyph(c);
  // Medial vowels and final consonants join the initial consonant's two
  // cells, as the C library's wcwidth counts them.
  const utf8proc_property_t* property = utf8proc_get_property(CodePoint(c));
  int boundClass = property->boundclass;
  if (boundClass == UTF8PROC_BOUNDCLASS_V || boundClass == UTF8PROC_BOUNDCLASS_T) return 0;
  // Spacing marks (Indic vowel signs) and the signs prepended to Arabic
  // numbers take a cell of their own there too.
  if (property->category == UTF8PROC_CATEGORY_MC || boundClass == UTF8PROC_BOUNDCLASS_PREPEND)
    return 1;
  return utf8proc_charwidth(CodePoint(c));
}

// The cells of a cluster are the sum of its characters' cells, as
// terminals that count by wcwidth show them, but for what emoji join: a
// flag's second regional indicator, a skin tone, what a ZWJ joins; U+FE0F
// widens the text-style character before it.
int ClusterWidth(const char32_t* s, size_t n) {
  if (n == 0) return 0;
  if (n == 1 && s[0] < 0x80) return 1;
  if (BoundClass(s[0]) == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR) return 2;
  int width = 0;
  for (size_t i = 0; i < n; ++i) {
    char32_t c = s[i];
    if (i > 0 && s[i - 1] == kZeroWidthJoiner) {
      if (IsPictograph(c) && width < 2) width = 2;
      continue;
    }
    if (i > 0 && c == kVariationSelector16) {
      if (CharWidth(s[i - 1]) == 1) ++width;
      continue;
    }
    if (i > 0 && c >= 0x1F3FB && c <= 0x1F3FF) continue;  // a skin tone
    width += CharWidth(c);
  }
  return width > 0 ? width : 1;
}

int ClusterWidth(std::u32string_view cluster) {
  return ClusterWidth(cluster.data(), cluster.size());
}

size_t TextWidth(std::u32string_view text) {
  size_t width = 0;
  for (size_t at = 0, next; at < text.size(); at = next) {
    next = NextGraphemeBreak(text.data(), text.size(), at);
    width += static_cast<size_t>(ClusterWidth(text.data() + at, next - at));
  }
  return width;
}

size_t TextWidth(std::string_view utf8) {
  size_t width = 0;
  std::u32string cluster;
  for (size_t at = 0, next; at < utf8.size(); at = next) {
    next = NextGraphemeBreak(utf8, at);
    if (next == at + 1 && static_cast<unsigned char>(utf8[at]) < 0x80) {
      ++width;  // ASCII, controls as their pictures
      continue;
    }
    cluster.clear();
    DecodeUtf8(utf8.substr(at, next - at), cluster);
    width += static_cast<size_t>(ClusterWidth(cluster));
  }
  return width;
}

size_t NextGraphemeBreak(const char32_t* s, size_t n, size_t at) {
  if (at >= n) return n;
  // Two ASCII characters part, CR LF alone excepted.
  if (at + 1 < n && s[at] < 0x80 && s[at + 1] < 0x80 && s[at] != '\r') return at + 1;
  utf8proc_int32_t state = 0;
  for (size_t i = at + 1; i < n; ++i)
    if (BreakBetween(s[i - 1], s[i], &state)) return i;
  return n;
}

size_t PrevGraphemeBreak(const char32_t* s, size_t n, size_t at) {
  if (at > n) at = n;
  if (at == 0) return 0;
  // Back to a break that needs no context, then forward over the clusters.
  size_t start = at - 1;
  while (start > 0 && !CertainBreak(s[start - 1], s[start])) --start;
  size_t last = start;
  for (size_t next = NextGraphemeBreak(s, n, start); next < at;
       next = NextGraphemeBreak(s, n, next))
    last = next;
  return last;
}

size_t NextGraphemeBreak(std::string_view utf8, size_t at) {
  size_t n = utf8.size();
  if (at >= n) return n;
  size_t length;
  char32_t before = DecodeUtf8At(utf8, at, &length);
  utf8proc_int32_t state = 0;
  for (size_t i = at + length; i < n; i += length) {
    char32_t after = DecodeUtf8At(utf8, i, &length);
    if (BreakBetween(before, after, &state)) return i;
    before = after;
  }
  return n;
}

size_t PrevGraphemeBreak(std::string_view utf8, size_t at) {
  if (at > utf8.size()) at = utf8.size();
  if (at == 0) return 0;
  size_t start = PrevUtf8Start(utf8, at);
  while (start > 0) {
    size_t beforeStart = PrevUtf8Start(utf8, start), length;
    char32_t before = DecodeUtf8At(utf8, beforeStart, &length);
    if (CertainBreak(before, DecodeUtf8At(utf8, start, &length))) break;
    start = beforeStart;
  }
  size_t last = start;
  for (size_t next = NextGraphemeBreak(utf8, start); next < at;
       next = NextGraphemeBreak(utf8, next))
    last = next;
  return last;
}

bool IsGraphic(char32_t c) {
  if (c < 0x80) return c > 0x20 && c < 0x7F;
  switch (utf8proc_category(CodePoint(c))) {
    case UTF8PROC_CATEGORY_CN:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_CO:
      return false;
    default:
      return c <= 0x10FFFF;
  }
}

bool IsPictograph(char32_t c) {
  return BoundClass(c) == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC;
}

bool IsRightToLeft(char32_t c) {
  if (c < 0x0590) return false;
  switch (utf8proc_get_property(CodePoint(c))->bidi_class) {
    case UTF8PROC_BIDI_CLASS_R:
    case UTF8PROC_BIDI_CLASS_AL:
    case UTF8PROC_BIDI_CLASS_AN:
      return true;
    default:
      return false;
  }
}

bool IsLetterOrDigit(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
  switch (utf8proc_category(CodePoint(c))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_ND:
      return true;
    default:
      return false;
  }
}

char32_t FoldCase(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
  if (c > 0x10FFFF) return c;
  utf8proc_int32_t folded[4];
  int lastClass = 0;
  utf8proc_ssize_t count = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), folded, 4,
                                                   UTF8PROC_CASEFOLD, &lastClass);
  if (count == 1) return static_cast<char32_t>(folded[0]);
  // Several characters (ß to ss): the lowercase form stands in, which is
  // the simple folding wherever Unicode gives one.
  return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
}
