// Drawing the parts of a list that change while it runs: the entries and
// the scroll bar. Geometry of a list at (X, Y), w x h: the frame is
// (w-1) x h at (X, Y); entry i of the window is on row Y+1+i with its mark
// at X+1 and its text from X+2, w-4 cells; the bar is column X+w-1.
#pragma once

#include "ui/list.h"

// Rows of entries a list shows.
inline int ListRows(const Gadget* list) {
  return list->height - 2;
}

// Entries from info->top, the current one in ListBar (or under the cursor
// with L_CURSOR); an owner-drawn list reports HOOK_DRAWLIST instead.
void ListDrawEntries(Gadget* list, int dx, int dy);
// The track with the knob at knobPos in colour (ListKnob, or ListKnobSelect
// while dragged).
void ListDrawBar(Gadget* list, int dx, int dy, int knobPos, int colour);
