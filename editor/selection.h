// Shift-selection: the cursor commands call SelectionHook before they move,
// so that a shifted key starts or extends a region and an unshifted one
// drops a region the Shift keys made.
#pragma once

void SelectionHook();
// True when a Shift key is held with the current event.
bool ShiftHeld();
