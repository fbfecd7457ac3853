// The Driver Options dialog: the font and file paths, the font numbers and
// the extra options every DVI driver's map section reads (kVarDriverPaths,
// kVarDriverAdditional, kVarDriverNumbers), with F4 listing the font
// libraries of a directory in a path field.
#pragma once

#include "ui/gadget.h"

// The Options menu's "&Driver..." item.
void DriverOptionsDialog();

// The dialog's hook: F4 in a text field whose text names a directory
// appends the names of that directory's font libraries ("*.fli", without
// the extension), separated by ';'. The directory stays current.
void ExpandFontLibraries(Gadget* first, Gadget* gadget, int dx, int dy, int reason);
