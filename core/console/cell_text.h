// What a cell's character shows: how many cells it takes and the UTF-8 it
// is sent as. A cell holds an element of text as it is: the characters
// above U+10FFFF of screen_cell.h are the clusters of core/text/clusters.h.
#pragma once

#include <string>
#include <string_view>

#include "core/console/screen_cell.h"

// The cell character of a grapheme cluster in UTF-8: its code point when
// it is one, else its element in the text's cluster store (core/text/
// clusters.h), or its first code point where the store has none to give.
// An empty or invalid text is U+FFFD.
char32_t ScreenCluster(std::string_view utf8);
// The UTF-8 text of a cluster's entry; empty for any other value.
std::string ScreenClusterText(char32_t c);

// Cells a cell's character takes: 2 for a wide character or cluster
// (ElementWidth), 0 for the continuation, else 1 (a combining mark on its
// own takes a cell and shows on a blank).
int CellCharWidth(char32_t c);

// Appends what the terminal is sent for a cell's character: its UTF-8
// form, a cluster's text, a blank before a combining mark on its own, a
// blank for 0; never a control byte (a control shows as its code page 437
// glyph, a surrogate or C1 control as U+FFFD). Nothing for a continuation.
void AppendCellUtf8(std::string& out, char32_t c);
// The code point a cell's character stands for first (a cluster's first).
char32_t CellBaseChar(char32_t c);
