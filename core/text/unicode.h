// Character properties of Unicode text: the cells a character takes in a
// terminal, what an invisible or reordering character is shown as, where
// one user-perceived character (a grapheme cluster) ends, word letters and
// case folding. The data is utf8proc's (Unicode 15 in Debian's 2.8).
//
// A char32_t may hold any value; values past U+10FFFF count as U+FFFD, and
// lone surrogates (U+DC80-U+DCFF stand for the bytes of invalid UTF-8, see
// utf8.h) are characters of their own, shown as U+FFFD.
#pragma once

#include <cstddef>
#include <string_view>

// What c is shown as: a C0 control or DEL as its control picture (U+2400
// ff., DEL U+2421), a C1 control, a bidirectional control (U+061C,
// U+200E/F, U+202A-202E, U+2066-2069), a line or paragraph separator, a
// lone surrogate and anything past U+10FFFF as U+FFFD; c itself for all
// others. Nothing shown thus hides text or reorders the screen.
char32_t DisplayGlyph(char32_t c);
// The cells c takes on its own, as the C library's wcwidth counts them:
// 0 for combining marks that do not space (Mn, Me) and zero-width
// characters (ZWJ, variation selectors, Hangul medial vowels and final
// consonants), 2 for East Asian wide and fullwidth characters and emoji of
// emoji presentation, 1 for the rest (East Asian ambiguous width, spacing
// marks (Mc) and signs prepended to Arabic numbers among them). A
// character shown as another (DisplayGlyph) takes its glyph's width.
int CharWidth(char32_t c);
// The cells one grapheme cluster s[0..n) takes: the sum of its characters'
// widths, but 2 for a flag (a pair of regional indicators) and for an
// emoji ZWJ sequence, nothing for a skin tone after its emoji, and one
// more for U+FE0F after a character of one cell (emoji presentation).
// Never 0 for n > 0: a cluster of no width (a combining mark at the start
// of a line, a lone zero-width space) takes one cell, where the screen
// shows it on a base of its own.
int ClusterWidth(const char32_t* s, size_t n);
int ClusterWidth(std::u32string_view cluster);
// The cells text takes: the sum of its clusters' widths.
size_t TextWidth(std::u32string_view text);
size_t TextWidth(std::string_view utf8);

// Where the grapheme cluster that starts at index at (a break) ends: the
// next break after at, or n. Returns n when at >= n.
size_t NextGraphemeBreak(const char32_t* s, size_t n, size_t at);
// Where the cluster ends that ends at or before at: the last break before
// at, or 0.
size_t PrevGraphemeBreak(const char32_t* s, size_t n, size_t at);
// The same over UTF-8 text (as utf8.h decodes it, an invalid byte being a
// character of its own); at and the result are byte offsets.
size_t NextGraphemeBreak(std::string_view utf8, size_t at);
size_t PrevGraphemeBreak(std::string_view utf8, size_t at);

// Whether c is a visible character of its own: a letter, digit, punctuation
// or symbol (categories L*, N*, P*, S*); not a mark, space, control, format
// character, surrogate, private-use or unassigned code point.
bool IsGraphic(char32_t c);
// Whether c is a pictograph that may start an emoji (Unicode's
// Extended_Pictographic: ☺, ✈, ™, 😀).
bool IsPictograph(char32_t c);
// Whether a terminal that orders text by direction would lay c out right
// to left: Hebrew, Arabic and the other strong right-to-left letters, and
// Arabic digits (bidirectional classes R, AL and AN).
bool IsRightToLeft(char32_t c);

// Whether c belongs to a word: letters (L*), marks (M*) and decimal digits
// (Nd) of every script.
bool IsLetterOrDigit(char32_t c);
// The one character every case form of c folds to, for matching without
// regard to case: Unicode's case folding wherever it gives one character
// (A and a fold to a, Σ, σ and ς to σ, K (Kelvin) to k, ſ to s, µ to μ);
// where the full folding gives several (ß to ss, ŉ to ʼn), the simple
// folding (ẞ to ß), and else c's lowercase form (İ to i) or c itself.
// Characters without case (digits, CJK, ...) fold to themselves.
char32_t FoldCase(char32_t c);
