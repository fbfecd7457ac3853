// Elements of text: one element is one user-perceived character. A grapheme
// cluster of one code point is that code point; a cluster of several (a
// letter with combining marks, a flag, an emoji sequence, an Indic syllable)
// is an entry of the process-wide cluster store, named by a value from
// kClusterBase on. Entries live as long as the process, so an element may be
// kept anywhere (a line buffer, a screen cell, the undo ring).
//
// Text is never lost to the store: a cluster longer than
// kClusterMaxCodePoints is cut into pieces of that many, and once the store
// is full a new cluster becomes its code points, one element each. Only the
// steps of the cursor and the widths are coarser there; the code points and
// so the bytes stay exact.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr char32_t kClusterBase = 0x110000;
constexpr size_t kClusterMaxEntries = 65536;
// The longest stream-safe run of marks over one base.
constexpr size_t kClusterMaxCodePoints = 32;

constexpr bool IsClusterElement(char32_t e) {
  return e >= kClusterBase && e < kClusterBase + kClusterMaxEntries;
}

// The element of one grapheme cluster: cluster[0] when it is one code point,
// else its store entry (made on first use); 0 when the cluster is empty or
// longer than kClusterMaxCodePoints, or the store is full.
char32_t InternCluster(std::u32string_view cluster);
// The code points of element e appended to out (a code point: itself; a
// cluster value the store never gave out: U+FFFD).
void AppendCodePoints(std::u32string& out, char32_t e);
// e in UTF-8 appended to out (U+DC80-U+DCFF: the byte it stands for).
void AppendElementUtf8(std::string& out, char32_t e);
// The first code point of e (U+FFFD for a value past U+10FFFF that names
// no entry).
char32_t ElementBase(char32_t e);
// The cells e takes in a terminal, 1 or 2: ClusterWidth of its code points,
// where a cluster a terminal would give three cells or more counts as two,
// the most a screen cell and its continuation hold. Every element below
// U+0300 takes one cell.
int ElementWidth(char32_t e);
// e with every code point case-folded (FoldCase), as an element: a folded
// cluster is interned too; where the store has no room for it, e itself.
char32_t FoldElement(char32_t e);
// Entries the store holds now.
size_t ClusterCount();

// UTF-8 to elements, appended to out: each grapheme cluster (NextGraphemeBreak;
// an invalid byte is one of its own) becomes its element, cut or split as
// above. An ASCII character followed by ASCII or the end is an element
// without a break lookup.
void DecodeElements(std::string_view utf8, std::u32string& out);
// The UTF-8 of elements, appended to out: DecodeElements' input again.
void EncodeElements(std::u32string_view elements, std::string& out);

// Lowers (or restores) the number of entries the store may make, never below
// what it holds; for tests of a full store.
void SetClusterStoreLimit(size_t entries);
