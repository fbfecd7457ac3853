// New lines: Return splits the cursor line (the new line indented after
// the old one, with LaTeX steps after \item, \begin and \end), ctrl+m
// opens an empty line above the cursor.
#pragma once

#include "core/console/console.h"

// The key SplitLine gets from word wrap: the new line continues the old.
constexpr KeyCode kWrapKey = 1;

// The Return command. A key of 0 switches the LaTeX rules of the indent
// off (pasting, merging). With them, a Return on a line that starts with
// \end{x} moves the line to the level of its \begin{x} first (word wrap,
// kWrapKey, leaves it). In overwrite mode no line is made: the cursor goes
// to column 0 of the next line.
int SplitLine(KeyCode key, int count);
// The indent SplitLine gives the new line, from the old line in the line
// buffer (stored, with the cursor moved to the line below) and the old
// cursor column. With the LaTeX rules: one tab step in after \begin, and
// after \item for a continuation (word wrap) but not for a new line (the
// next item stands at the same level); after \end the level of its
// \begin, or one step back when that is not found.
int IndentFor(bool latexAware, bool continuation = false);
int OpenLine(KeyCode key, int count);
