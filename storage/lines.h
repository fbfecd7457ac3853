// The buffer's lines: numbered 0..lastLine, each at most 249 characters,
// stored without trailing blanks. Every change is recorded for undo.
#pragma once

#include <cstddef>
#include <cstdint>

// Columns in a line as the editor shows it: below 250, so that a line
// expands into a 251-byte buffer.
constexpr int kLineColumns = 250;

// Copies line into dest (251 bytes) with tabs expanded to the fixed stops
// of 8 and NULs shown as blanks; returns the columns written. A tab near
// the end of a long line becomes one blank, so the line stays below 250.
uint16_t GetLine(uint32_t line, char* dest);
// The same for n characters of record text.
uint16_t ExpandText(const uint8_t* text, int n, char* dest);
// How many characters of text PutLine keeps: min(strlen(text), maxLen),
// at most 249, less trailing blanks and NULs.
size_t StoredLength(const char* text, size_t maxLen);
// Stores min(strlen(text), maxLen) characters less trailing blanks and
// NULs (at most 249) as the line's new text. False when the arena is full
// (after the "Out of memory" box); the text is unchanged then.
bool PutLine(const char* text, uint32_t line, size_t maxLen);
// A line stored anew is a changed line: it is written with the line end
// most lines of the file have, and blanks become tabs (or tabs blanks) as
// the settings say. PutLine keeps whether the line continues in the next
// one without a line end (the pieces of a line longer than 249
// characters); PutLineJoined sets it.
bool PutLineJoined(const char* text, uint32_t line, size_t maxLen, bool joined);
// Whether the file holds no line end after the line: the next line
// continues it.
bool LineJoined(uint32_t line);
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
uint8_t LineLength(uint32_t line);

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
bool PutTabAt(uint32_t line, uint16_t column, uint16_t width);
// The stored bytes of line (tabs and NULs as they are) into out (at least
// kLineColumns bytes, not terminated); their number.
size_t GetLineBytes(uint32_t line, char* out);
// The text to store for the expanded text now (n characters) of a line
// whose stored bytes were old: where now's start and end are still old's
// expansion, old's own bytes (tabs, NULs, trailing blanks); the rest as
// now has it, trailing blanks typed dropped. Into out (at least
// kLineColumns bytes); its length.
size_t MergeWithStored(const char* old, size_t oldLength, const char* now, size_t n, char* out);
// Stores the length bytes of text exactly (trailing blanks, tabs and NULs
// included; length at most 249) as the line's new text. False when the
// arena is full.
bool PutLineBytes(const char* text, size_t length, uint32_t line, bool joined);
// The text StoreLineBuffer would store for LineBuffer as line, into out
// (at least kLineColumns bytes; not terminated, it may hold NULs); its
// length.
size_t LineBufferAsStored(uint32_t line, char* out);
// Whether StoreLineBuffer would succeed; nothing is changed.
bool CanStoreLineBuffer(uint32_t line);
