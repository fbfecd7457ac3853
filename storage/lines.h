// The buffer's lines: numbered 0..lastLine, each one line of the file
// (any length up to kMaxLineLength bytes), stored without trailing blanks.
// Every change is recorded for undo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "storage/text_line.h"

// Tabs stand at every eighth column.
constexpr int kTabStop = 8;

// The longest line kept, in bytes: kMaxLineLength (tests lower it to meet
// the limit with short texts).
extern size_t LineLengthLimit;
// Whether a line of length bytes can be kept; beyond it "Line too long".
bool LineLengthAllowed(size_t length);

// The line into dest with tabs expanded to the stops of 8 and NULs shown
// as blanks; returns its columns.
size_t GetLine(uint32_t line, TextLine* dest);
// The same for n characters of record text.
size_t ExpandText(const uint8_t* text, size_t n, TextLine* dest);
// Columns [from, from + count) of the line as GetLine expands it (fewer
// where the line ends first), without expanding the rest of a long line.
size_t GetLineColumns(uint32_t line, size_t from, size_t count, TextLine* dest);
// How many characters of text PutLine keeps: min(strnlen(text), maxLen)
// less trailing blanks and NULs.
size_t StoredLength(const TextChar* text, size_t maxLen);
// Stores min(strnlen(text), maxLen) characters less trailing blanks and
// NULs as the line's new text. A line stored anew is a changed line: it is
// written with the line end most lines of the file have, and blanks become
// tabs (or tabs blanks) as the settings say. False when the arena is full
// (after the "Out of memory" box) or the text is longer than a line may
// be ("Line too long"); the text is unchanged then.
bool PutLine(const TextChar* text, uint32_t line, size_t maxLen);
// A new empty line at index line; the lines from there on move down.
bool InsertLine(uint32_t line);
// Removes count lines from line on (cut to the lines that exist). Removing
// every line leaves one empty line.
void DeleteLines(uint32_t line, uint32_t count);
// Told of every line inserted (delta 1 at line) or removed (delta -count
// from line on) in the buffer, by edits and by undo alike; null when no
// one listens.
extern void (*LineShiftHook)(uint32_t line, int32_t delta);
// The stored length of the line (a tab counts one).
uint32_t LineLength(uint32_t line);

// Line into LineBuffer, and back when it is dirty (the flag is cleared
// whatever the result); the editor's line is its cursor line
// (editor/current_line.h). The line buffer holds the line expanded; where
// its start and its end are still the stored line's own text, they are
// stored as the line's own bytes again (tabs, NULs and trailing blanks),
// so that an edit changes only what it changed; the line buffer is then
// loaded again from what was stored (a tab kept may reach less far than
// the blanks it stood for).
void LoadLineBuffer(uint32_t line);
bool StoreLineBuffer(uint32_t line);
// The width blanks from column on in the stored line become one tab (a
// pasted tab, which the line buffer holds as blanks): blanks that the
// store dropped at the line's end are a tab at its end. Nothing happens,
// true, where the line holds no such blanks or a tab would not reach as
// far; false when the arena is full.
bool PutTabAt(uint32_t line, uint32_t column, uint32_t width);
// The stored bytes of line (tabs and NULs as they are), valid until the
// arena next changes.
std::string_view LineBytes(uint32_t line);
// The same copied into out; their number.
size_t GetLineBytes(uint32_t line, TextLine* out);
// The text to store for the expanded text now (n characters) of a line
// whose stored bytes were old: where now's start and end are still old's
// expansion, old's own bytes (tabs, NULs, trailing blanks); the rest as
// now has it, trailing blanks typed dropped. Into out; its length.
size_t MergeWithStored(std::string_view old, const TextChar* now, size_t n, TextLine* out);
// Stores the length bytes of text exactly (trailing blanks, tabs and NULs
// included) as the line's new text. False when the arena is full or the
// line too long (after the report).
bool PutLineBytes(const TextChar* text, size_t length, uint32_t line);
// The text StoreLineBuffer would store for LineBuffer as line, into out
// (it may hold NULs); its length.
size_t LineBufferAsStored(uint32_t line, TextLine* out);
// Whether StoreLineBuffer would succeed; nothing is changed.
bool CanStoreLineBuffer(uint32_t line);
