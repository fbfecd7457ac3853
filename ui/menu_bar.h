// The menu bar on screen row 0.
#pragma once

#include "ui/menu.h"

// Draws row 0 from column 0 to width-1: each title's text two columns after
// the previous zone, its zone (barStart..barEnd, one blank either side of
// the text) recorded in the title. Bit 0 of inactive draws the whole bar in
// MenuDisable, as while a dialog runs.
void MenuBarDraw(MenuTitle* first, int width, int inactive);
