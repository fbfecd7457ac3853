/*
 * Sets the region by writing the mark and the cursor, both kept in View, its two ends in either
 * order. BUF_MARK_ACTIVE says whether the region counts: the selecting commands set it, while
 * going to the mark or exchanging the two leaves it as it was. Each command also raises the redraw
 * flags for what it changed.
 */
#include "editor/mark_commands.h"

#include <cstring>

#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"

namespace {

bool IsWordCharacter(uint8_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return c == 0x84 || c == 0x94 || c == 0x81 || c == 0x99 || c == 0x9A;
}

// Keeps the cursor column inside the window after a command set it.
void ShowCursorColumn() {
  // Only the right edge is tested, since SelectWord moves the cursor rightwards only; after
  // scrolling, the cursor stands in the window's last column.
  if (View.cursorColumn >= View.leftColumn + kScreenColumnsForView) {
    View.leftColumn = View.cursorColumn - (kScreenColumnsForView - 1);
    RedrawAll = 1;
  }
}

}  // namespace

int SetMark(KeyCode, int) {
  View.markColumn = View.cursorColumn;
  View.markLine = View.cursorLine;
  BufferFlags = static_cast<uint16_t>((BufferFlags | BUF_MARK_ACTIVE) & ~BUF_SHIFT_SELECT);
  RedrawStatus = 1;
  RedrawMarks = 1;
  return 1;
}

int GotoMark(KeyCode, int) {
  GotoPosition(View.leftColumn, View.topLine, View.markColumn, View.markLine);
  RedrawStatus = 1;
  return 1;
}

int ExchangeCursorAndMark(KeyCode, int) {
  // The old mark is copied first because the next lines overwrite it with the cursor's position.
  uint32_t column = View.markColumn;
  uint32_t line = View.markLine;
  View.markColumn = View.cursorColumn;
  View.markLine = View.cursorLine;
  GotoPosition(View.leftColumn, View.topLine, column, line);
  RedrawMarks = 1;
  RedrawStatus = 1;
  return 1;
}

int ReactivateRegion(KeyCode, int) {
  BufferFlags |= BUF_MARK_ACTIVE;
  RedrawMarks = 1;
  return 1;
}

int MarkLine(KeyCode, int) {
  View.cursorColumn = 0;
  // The mark takes the end of the line and the cursor the start, the reverse of SelectWord.
  View.markColumn = static_cast<uint32_t>(LineBuffer.size());
  View.markLine = View.cursorLine;
  if (View.leftColumn != 0) {
    View.leftColumn = 0;
    RedrawAll = 1;
  }
  BufferFlags |= BUF_MARK_ACTIVE;
  RedrawMarks = 1;
  return 1;
}

int SelectWord(KeyCode, int) {
  size_t length = LineBuffer.size();
  size_t column = View.cursorColumn;
  auto at = [](size_t i) { return static_cast<uint8_t>(LineBuffer[i]); };
  if (column >= length || !IsWordCharacter(at(column))) return 0;
  size_t first = column;
  while (first > 0 && IsWordCharacter(at(first - 1))) --first;
  // The end is exclusive: in "ab cde" with the cursor at column 4, the mark goes to 3 and the
  // cursor to 6.
  size_t end = column + 1;
  while (end < length && IsWordCharacter(at(end))) ++end;
  View.markColumn = static_cast<uint32_t>(first);
  View.markLine = View.cursorLine;
  View.cursorColumn = static_cast<uint32_t>(end);
  ShowCursorColumn();
  BufferFlags |= BUF_MARK_ACTIVE;
  RedrawStatus = 1;
  RedrawMarks = 1;
  return 1;
}

int SelectAll(KeyCode, int) {
  uint32_t last = Arena.lastLine;
  TextLine text;
  // The cursor line is measured in the line buffer, which may hold edits not stored yet.
  int end = static_cast<int>(last == View.cursorLine ? LineBuffer.size() : GetLine(last, &text));
  View.markColumn = 0;
  View.markLine = 0;
  GotoPosition(View.leftColumn, View.topLine, end, static_cast<int>(last));
  BufferFlags = static_cast<uint16_t>((BufferFlags | BUF_MARK_ACTIVE) & ~BUF_SHIFT_SELECT);
  RedrawStatus = 1;
  RedrawMarks = 1;
  return 1;
}
