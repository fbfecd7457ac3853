/*
 * Clamps a requested cursor and window position to the text and the screen, storing the old
 * current line before View changes and loading the new one after.
 */
#include "editor/goto_position.h"

#include "editor/current_line.h"
#include "editor/view_state.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"

bool GotoPosition(int left, int top, int column, int line) {
  if (!StoreCurrentLine()) return false;
  int last = Arena.lastLine;
  if (line < 0) line = 0;
  if (line > last) line = last;
  int rows = View.textRows;
  if (line - rows + 1 > top || top > line) {
    top = line - rows / 2;
    RedrawAll = 1;
  }
  if (top < 0) {
    top = 0;
    RedrawAll = 1;
  }
  if (column < 0 || static_cast<uint32_t>(column) > kMaxLineLength) column = 0;
  if (column - (kScreenColumnsForView - 1) > left || left > column) {
    left = column - 40;
    RedrawAll = 1;
  }
  if (left < 0) {
    left = 0;
    RedrawAll = 1;
  }
  View.cursorColumn = static_cast<uint32_t>(column);
  View.cursorLine = static_cast<uint32_t>(line);
  View.leftColumn = static_cast<uint32_t>(left);
  View.topLine = static_cast<uint32_t>(top);
  if (View.markLine > Arena.lastLine) {
    View.markLine = static_cast<uint32_t>(last);
    RedrawMarks = 1;
  }
  LoadCurrentLine();
  RedrawStatus = 1;
  if (BufferFlags & BUF_MARK_ACTIVE) RedrawMarks = 1;
  return true;
}
