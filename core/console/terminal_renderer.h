// The terminal's side of the screen: turns the cells the editor drew into
// the bytes that make a terminal show them, sending only what changed.
#pragma once

#include <string>
#include <vector>

#include "core/console/console.h"

struct TerminalCursor {
  int column = 0;
  int row = 0;
  bool visible = true;
  bool block = false;  // else an underline
};

// What the terminal shows, as far as the renderer knows it.
struct TerminalScreen {
  std::vector<ScreenCell> cells;  // 80 x rows; empty: unknown, repaint all
  int penColumn = -1;             // the terminal's cursor; -1 unknown
  int penRow = -1;
  int attribute = -1;             // PC attribute of the colours in force; -1 unknown
  int cursorVisible = -1;         // -1 unknown, 0 hidden, 1 shown
  int cursorBlock = -1;           // -1 unknown, 0 underline, 1 block
  int columns = kScreenColumns;   // the terminal's size now: nothing is drawn beyond
  int rows = 0;

  // Forget everything: the next frame clears the terminal and draws all.
  void Invalidate();
};

// Appends to out what turns screen into cells (80 x rows) with cursor, and
// records the result in screen. Appends nothing when nothing differs.
void RenderFrame(TerminalScreen& screen, const ScreenCell* cells, int rows,
                 const TerminalCursor& cursor, std::string& out);

// The bytes that move the cursor from (fromColumn, fromRow) to (column, row)
// in the fewest bytes; a from position of -1 is unknown.
std::string CursorMove(int fromColumn, int fromRow, int column, int row);
// The SGR sequence that changes the colours from attribute from (-1 unknown)
// to attribute to: explicit 16 colours, bright as 90-97 and 100-107.
std::string ColourChange(int from, int to);
