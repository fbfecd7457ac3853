// Push buttons.
#pragma once

#include "core/console/console.h"
#include "ui/gadget.h"

// A pressed (selected) button is a solid block; any other a frame, double
// while focused, in GadgetDisable when disabled.
void ButtonDraw(Gadget* button, int dx, int dy, bool focused);
// Owns the keyboard while the button has the focus; returns the event it
// does not use. Space and Ins select a button that does not end the
// dialog; Del deselects one that does not latch.
ConsoleEvent* ButtonHandler(Gadget* first, Gadget* button, int dx, int dy);
