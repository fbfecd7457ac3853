// New lines: Return splits the cursor line (the new line indented after
// the old one, with LaTeX steps after \item, \begin and \end), ctrl+m
// opens an empty line above the cursor.
#pragma once

#include "core/console/console.h"

// The Return command. A key of 0 switches the LaTeX rules of the indent
// off (pasting, merging). In overwrite mode no line is made: the cursor
// goes to column 0 of the next line.
int SplitLine(KeyCode key, int count);
// The indent SplitLine gives the new line, from the old line in the line
// buffer and the cursor column.
int IndentFor(bool latexAware);
int OpenLine(KeyCode key, int count);
