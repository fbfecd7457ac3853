// Paints one row of the terminal: the cells it shows there become the cells
// wanted, in few bytes. Unchanged cells between changed ones are sent again
// when that is shorter than a jump over them; a long run of blanks is
// erased; the blanks that end the row are erased to its end when that is
// shorter; short runs in other colours (hot letters) are drawn over the row
// afterwards when that saves colour changes. Erasing fills with the
// background in force (back-colour erase).
#pragma once

#include <cstddef>
#include <string>

#include "core/console/console.h"

// The terminal's cursor and colours as the renderer knows them.
struct TerminalPen {
  int column = -1;     // -1 unknown; the row may still be known
  int row = -1;        // -1 unknown
  int attribute = -1;  // PC attribute of the colours in force; -1 unknown
};

struct RowPaintLimits {
  int columns = kScreenColumns;          // cells drawn: 80, fewer on a narrower terminal
  int terminalColumns = kScreenColumns;  // the terminal's width
  bool eraseToEnd = true;                // erase in line reaches no column beyond ours
};

// Notes the place in the output where the pen last stood at (column, row),
// with its colours, so that a save there and a restore can bring it back.
struct PenWatch {
  int column = -1, row = -1;
  size_t offset = std::string::npos;
  int attribute = -1;
};

// shown: the 80 cells the terminal shows in row y, in normal form; they
// become wanted (normal form too). watch may be null.
void PaintRow(TerminalPen& pen, ScreenCell* shown, const ScreenCell* wanted, int y,
              const RowPaintLimits& limits, std::string& out, PenWatch* watch);

// Sends the cells from the pen to column (in the pen's row, which shows them
// already) again, which takes the pen there; false, sending nothing, when
// some of them would not come out the same in the colours in force.
bool ResendCells(TerminalPen& pen, const ScreenCell* shown, int column, std::string& out);
