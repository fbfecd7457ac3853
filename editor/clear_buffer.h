// Emptying the buffer when no file can be shown.
#pragma once

// One empty line, no history, the view at the top left, no file name; the
// changed, dirty-line and mark flags are cleared and everything redrawn.
void ClearBuffer();
