// The "Color Setup" dialog: the palette edited element by element, or
// replaced by a predefined one. The caller redraws the screen afterwards.
#pragma once

// Runs the dialog on a copy of the palette; OK (or Return in a field, a
// double click in the element list) stores the copy as kVarPalette and
// draws with it from then on, Cancel and Esc change nothing.
void ColourSetup();
