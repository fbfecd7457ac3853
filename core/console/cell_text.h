// What a cell's character shows: how many cells it takes and the UTF-8 it
// is sent as, and the screen's store of grapheme clusters (the characters
// above U+10FFFF of screen_cell.h).
#pragma once

#include <string>
#include <string_view>

#include "core/console/screen_cell.h"

// Clusters the store keeps at most; past that a cluster shows as its first
// code point alone.
constexpr size_t kScreenClusterLimit = 8192;

// The cell character of a grapheme cluster in UTF-8: its code point when
// it is one, else its entry in the store (made on first use). An empty or
// invalid text is U+FFFD.
char32_t ScreenCluster(std::string_view utf8);
// The UTF-8 text of a cluster's entry; empty for any other value.
std::string_view ScreenClusterText(char32_t c);
// Entries the store holds now.
size_t ScreenClusterCount();

// Cells a cell's character takes: 2 for a wide character (a cluster by its
// first code point), 0 for the continuation, else 1 (a combining mark on
// its own takes a cell and shows on a blank).
int CellCharWidth(char32_t c);

// Appends what the terminal is sent for a cell's character: its UTF-8
// form, a cluster's text, a blank before a combining mark on its own, a
// blank for 0; never a control byte (a control shows as its code page 437
// glyph, a surrogate or C1 control as U+FFFD). Nothing for a continuation.
void AppendCellUtf8(std::string& out, char32_t c);
// The code point a cell's character stands for first (a cluster's first).
char32_t CellBaseChar(char32_t c);
