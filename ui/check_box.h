// Check boxes ("[X]") and radio buttons ("(•)").
#pragma once

#include "core/console/console.h"
#include "ui/gadget.h"

// The label, then the bracketed mark; focus does not change the look.
void CheckDraw(Gadget* gadget, int dx, int dy);
// Owns the keyboard while the gadget has the focus; returns the event it
// does not use. Space toggles (with G_TOGGLE) or selects, Ins selects, Del
// deselects unless the gadget latches.
ConsoleEvent* CheckHandler(Gadget* first, Gadget* gadget, int dx, int dy);
