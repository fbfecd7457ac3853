// Drop-down choices (G_DROPDOWN): a one-line field showing the current entry
// of a list, and a pop-up list below it. The special record is a ListInfo.
#pragma once

#include "core/console/console.h"
#include "ui/gadget.h"

void DropDownDraw(Gadget* dropdown, int dx, int dy);
// Owns the keyboard while the drop-down has the focus; returns the event it
// did not use. Up and Down change the choice; F4 or a click on the arrow
// opens the pop-up list; Esc in the open list ends the whole dialog.
ConsoleEvent* DropDownHandler(Gadget* first, Gadget* dropdown, int dx, int dy);
