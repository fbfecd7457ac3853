// Colouring TeX and BibTeX source one line at a time. A line's colours
// depend only on its text and the state the line before it ended in, so a
// caller can keep the state at each line's start and colour any line alone.
#pragma once

#include <cstdint>

enum class SourceKind : uint8_t { PLAIN, TEX, BIB };

// From the file name's extension: .tex, .ltx, .sty, .cls, .dtx, .ins and
// .bbl are TeX, .bib is BibTeX, everything else plain.
SourceKind SourceKindOf(const char* fileName);

// What a character is; the colour comes from the palette entry of its kind.
enum SourceClass : uint8_t {
  SC_TEXT,
  SC_COMMENT,
  SC_COMMAND,
  SC_MATH,
  SC_ENVIRONMENT,  // \begin and \end with their braces and name
  SC_BRACE,
  SC_BIB_TYPE,   // @article
  SC_BIB_KEY,    // the citation key
  SC_BIB_FIELD,  // author, title, ...
};
// Set beside the class on a brace that counts for matching: not escaped,
// not in a comment or verbatim text.
constexpr uint8_t SC_LIVE_BRACE = 0x80;
constexpr uint8_t SC_CLASS_MASK = 0x7F;

// The state between lines. 0 is plain text in both kinds.
using SourceState = uint8_t;

// Classes for the length characters of text (classes holds as many) and
// the state after them; state is the one the line starts in.
SourceState ColourSourceLine(SourceKind kind, const char* text, int length, SourceState state,
                             uint8_t* classes);
