// Overwrite mode and the Esc key, which resets the editor's display state.
#pragma once

#include "core/console/console.h"

int ToggleOverwrite(KeyCode key, int count);
// Display and status output on again, help topics dropped, the read-only
// lock lifted (another file slot is activated), the region cleared and
// everything redrawn.
int EscCommand(KeyCode key, int count);
