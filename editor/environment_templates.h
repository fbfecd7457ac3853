// What the LaTeX helpers insert around the cursor beyond the \begin and
// \end lines: an entry's body template and its argument template.
#pragma once

#include "editor/environment_table.h"

// Inserts the entry's body and moves the cursor back to where the user
// types next (inside "\item[]" and "\caption{}", after "\item "). False when
// the entry has no body or a step fails.
bool RunBodyTemplate(const EnvironmentEntry& entry);
// From the line below the \begin line: up to it, to its end, and the
// argument with the cursor inside it. True when the entry has none; false
// when a step fails.
bool RunArgumentTemplate(const EnvironmentEntry& entry);
// The cursor n columns to the left, never extending a selection.
bool MoveCursorLeft(int n);
