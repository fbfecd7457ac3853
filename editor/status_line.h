// The status text on the message line: the buffer's name, cursor, length
// and mark, and what a click on its fields does.
#pragma once

#include "core/console/console.h"

// Writes the status text (while StatusEnable is set, or when forced) and
// places the hardware cursor; nothing while DisplayEnable <= 0 unless
// forced.
void ShowStatus(bool force);
// A mouse press on the message line; false when the event is not one.
bool StatusLineMouse(const ConsoleEvent& event);
