// The view of the text window: cursor, scroll position and mark of the
// current buffer, and the four screen-update requests. The editor keeps it
// in step with the buffer and draws it.
#pragma once

#include <cstdint>

#include "ui/display_enable.h"

// Text columns the window shows.
constexpr int kScreenColumnsForView = 80;
// Horizontal scrolling moves the window by this many columns.
constexpr int kHorizontalStep = 8;

// The part of the view that a file slot keeps (in this order).
struct ViewPosition {
  uint32_t cursorColumn;  // may lie beyond the end of the line
  uint32_t cursorLine;    // 0..lastLine
  uint32_t leftColumn;    // text column shown in screen column 0
  uint32_t topLine;       // line shown in screen row 1
  uint32_t markColumn;
  uint32_t markLine;
};

// Invariants kept by every command: topLine <= cursorLine < topLine +
// textRows, leftColumn <= cursorColumn < leftColumn + 80, cursorLine <=
// lastLine.
struct EditView : ViewPosition {
  uint8_t textRows;     // screen rows - 2
  uint16_t wrapColumn;  // 0 = word wrap off
  uint16_t tabWidth;    // Tab-key step, 0 = Tab keys do nothing
};

// The one view, of the current buffer.
extern EditView View;

// Screen-update requests, performed by UpdateScreen.
extern uint8_t RedrawAll;     // characters of all text rows, then attributes
extern uint8_t RedrawMarks;   // attributes of all text rows
extern uint8_t RedrawLine;    // characters of the cursor line
extern uint8_t RedrawStatus;  // status text and hardware cursor

// The mark moves with the lines inserted (delta 1 at line) or removed
// (delta -count from line on) before it; a removed mark line becomes line.
void MoveMarkWithLines(uint32_t line, int32_t delta);
