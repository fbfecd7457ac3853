// The editor view: the view of the text window, moving it, and drawing it.
#pragma once

#include "editor/goto_position.h"
#include "editor/view_state.h"

// Performs the pending requests in the order all rows, attributes, cursor
// line, status text.
void UpdateScreen();
// The hardware cursor on the cursor's cell.
void PlaceCursor();
