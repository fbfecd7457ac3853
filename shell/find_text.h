// Finding a string in the buffer: the search options, the range a search
// stays in, and the scan that moves the cursor onto the next match.
#pragma once

#include <cstdint>

#include "storage/text_line.h"

// The search options word (kVarSearchOptions between runs).
enum : uint16_t {
  SEARCH_DOWN = 0x0001,
  SEARCH_UP = 0x0002,
  SEARCH_CASE = 0x0004,       // letter case counts
  SEARCH_AT_CURSOR = 0x0008,  // the first search of a block starts on the cursor;
                              // cleared at the start of every command
  SEARCH_REPLACE = 0x0010,    // query search and replace
  SEARCH_FILES = 0x0020,      // on through the other open files
};

// The range a search stays in: the marked region as it was taken (its
// flags are the region's REGION_* bits) plus the failed flag.
enum : uint16_t { RANGE_FAILED = 0x0008 };
struct SearchRange {
  uint32_t startColumn;
  uint32_t startLine;
  uint32_t endColumn;  // a match on the end line may not reach beyond it
  uint32_t endLine;
  TextLine text;  // a one-line mark's characters
  uint16_t flags;
};

// The whole buffer: column 0 of line 0 to the end of the last line.
void SetWholeBufferRange(SearchRange& range);

// 0 when the pattern's characters equal the text at position, up to the
// end of the pattern; without case sensitivity the ASCII capitals are
// folded to small letters on both sides (other letters match only in
// their own case). 1 otherwise.
int MatchAt(const TextChar* position, const TextChar* pattern, bool caseSensitive);

// Searches from the cursor in the options' direction within the range (a
// match lies wholly inside it: from the start column on the start line, up
// to the end column on the end line) and
// puts the cursor onto the match, scrolling the window to show it and
// painting it while the status line is on. False when nothing was found
// (the end of the range or the buffer, Esc waiting, or the cursor line
// could not be stored).
bool FindText(const char* pattern, uint16_t options, const SearchRange& range);
// Replace All's next match on the cursor line, looked for in the line
// buffer where FindText would look first (from the cursor in the options'
// direction, within the range): the cursor goes onto it, and nothing is
// stored, shown or scrolled, so that a line of many matches is stored
// once, when the search leaves it. False when the rest of the line holds
// none (FindText goes on from there).
bool FindInCursorLine(const char* pattern, uint16_t options, const SearchRange& range);
