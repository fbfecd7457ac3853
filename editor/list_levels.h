// Where the lines of a LaTeX list stand: a new \item at the level of the
// \item before it in its list, \end{x} at the level of its \begin{x}.
#pragma once

#include <cstddef>
#include <cstdint>

// The leading blanks of line (the line buffer's for the cursor line).
int LineIndent(uint32_t line);
// The indent of the last line between openerLine and line (both left out)
// that starts with the item command (such as \item or \bibitem) at the
// depth of the environment opened on openerLine (items of lists nested in
// it do not count); -1 when none.
int ItemLevel(uint32_t openerLine, uint32_t line, const char* item, size_t itemLength);
// The indent of the line holding the \begin{name} that an \end{name} on
// line closes, searched upwards for a bounded number of lines; -1 when
// none is found.
int BeginLevel(uint32_t line, const char* name, size_t nameLength);
// When only blanks stand left of the cursor, they become level blanks and
// the cursor stands after them; false (nothing changed) otherwise.
bool AlignCursorLine(int level);
// When the cursor line starts with \end{name} and the cursor stands after
// its start, the line moves to the level of the matching \begin{name};
// that level, or -1 when the line is no such line or no \begin is found.
int AlignEndLine();
