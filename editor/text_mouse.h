// The mouse in the text rows: a left click places the cursor (a double
// click selects the word, a held button drags a selection); the right
// button held scrolls, faster the further the pointer is from the middle.
#pragma once

#include "core/console/console.h"

// A press in the text rows; false when the event is not one.
bool TextRowsMouse(const ConsoleEvent& event);
// Lines the window scrolls per tick with the pointer on row y: positive
// towards the start of the file.
int ScrollSpeed(int y);
