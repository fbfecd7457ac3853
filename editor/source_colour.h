// Colouring TeX and BibTeX source one line at a time. A line's colours
// depend only on its text and the state the line before it ended in, so a
// caller can keep the state at each line's start and colour any line alone.
#pragma once

#include <cstdint>
#include <vector>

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

// A place between two tokens of a TeX line where colouring can go on: the
// state there, and how far the tokens before it read (a change from reach
// on leaves their colours as they are).
struct ColourMark {
  int at;
  int reach;
  SourceState state;
};
using ColourMarks = std::vector<ColourMark>;
// Marks are kept about this many characters apart.
constexpr int kColourMarkSpacing = 2048;

// ColourSourceLine for a TeX line, keeping its marks (replaced).
SourceState ColourTexLineMarked(const char* text, int length, SourceState state,
                                uint8_t* classes, ColourMarks* marks);
// The colours of a TeX line after an edit, worked out from those of the
// line before it: classes and marks were made for a text of oldLength
// characters (from the same start state, ending in oldEnd) whose first
// same and last tail characters text still has. The line is coloured again
// from the last mark before the change until the old colours are met again
// beyond it; classes becomes length long, marks the new line's. Returns
// the end state.
SourceState RecolourTexLine(const char* text, int length, SourceState start, int same, int tail,
                            int oldLength, SourceState oldEnd, std::vector<uint8_t>* classes,
                            ColourMarks* marks);
