// The renderer's record of the terminal: its cells, its pen and its
// cursor. The renderer and the row shifts both keep it up to date.
#pragma once

#include <vector>

#include "core/console/console.h"
#include "core/console/terminal_row_painter.h"

struct TerminalCursor {
  int column = 0;
  int row = 0;
  bool visible = true;
  bool block = false;  // else an underline
};

// What the terminal shows, as far as the renderer knows it.
struct TerminalScreen {
  // 80 x rows in normal form (terminal_cell.h); empty: unknown, repaint all.
  std::vector<ScreenCell> cells;
  // The cells the last frame was given: its rows need no second look.
  std::vector<ScreenCell> lastFrame;
  TerminalPen pen;
  int cursorVisible = -1;        // -1 unknown, 0 hidden, 1 shown
  int cursorBlock = -1;          // -1 unknown, 0 underline, 1 block
  int columns = kScreenColumns;  // the terminal's size now: nothing is drawn beyond
  int rows = 0;

  // Forget everything: the next frame clears the terminal and draws all.
  void Invalidate();
};
