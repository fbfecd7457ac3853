// Shifts of cells within a row. When a row the terminal shows is wanted
// again with some cells inserted or deleted at one column (a character
// typed or rubbed out in the middle of a line), insert or delete character
// (CSI n @, CSI n P) moves the rest of the row in a few bytes, and only the
// cells that come in need painting, as block moves of rows do for lines.
#pragma once

#include <string>

#include "core/console/terminal_row_painter.h"

// Sends the shift of row y's cells that makes the row cheapest to paint,
// when one is cheaper than painting the row as it stands, and records it in
// shown and pen; sends nothing otherwise. The cells that come in are blanks
// in the background in force (back-colour erase). shown, wanted, limits and
// watch as PaintRow's; only for a terminal no wider than our columns.
void ShiftCells(TerminalPen& pen, ScreenCell* shown, const ScreenCell* wanted, int y,
                const RowPaintLimits& limits, std::string& out, PenWatch* watch);
