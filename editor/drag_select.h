// Selecting with the mouse: from where the left button went down to where
// the pointer is, scrolling the window while the pointer is above or below
// the text rows.
#pragma once

#include "core/console/console.h"

// Runs until the left button is released; the cursor was placed at the
// press.
void DragSelection(const ConsoleEvent& press);
