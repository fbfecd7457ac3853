/*
 * Moves the cursor and the window by changing View, and sets RedrawAll when the window has to be
 * painted anew. LineBuffer holds the cursor line only, so a command that changes View.cursorLine
 * stores the buffer first and loads it again afterwards. A failed store ends the command before
 * the position changes. Moves within the line leave the buffer as it is and measure its text
 * without trailing blanks.
 */
#include "editor/cursor_moves.h"

#include <algorithm>
#include <cstring>

#include "editor/current_line.h"
#include "editor/selection.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"

namespace {

int Page() { return View.textRows - 3; }

// Line arithmetic is done in 64 bits, where no difference wraps.
int64_t LastLine() {
  return Arena.lastLine;
}
int64_t Cursor() {
  return View.cursorLine;
}
int64_t Top() {
  return View.topLine;
}

// Length of the cursor line without trailing blanks (the buffer may hold
// them while it is being edited).
uint32_t TrimmedLength() {
  size_t length = LineBuffer.size();
  while (length > 0 && LineBuffer[length - 1] == ' ') --length;
  return static_cast<uint32_t>(length);
}

uint32_t LeadingBlanks() {
  // There is no length test, so a buffer of blanks alone needs a character other than a blank
  // after its end to stop the loop.
  uint32_t b = 0;
  while (LineBuffer[b] == ' ') ++b;
  return b;
}

// The left column that shows column as the window's last one at most.
uint32_t LeftShowing(uint32_t column) {
  // With 80 columns, column 100 gives 21, which shows columns 21 to 100; up to column 79 the
  // window stays at 0.
  return column >= kScreenColumnsForView - 1u ? column - (kScreenColumnsForView - 1u) : 0;
}

}  // namespace

int CursorUp(KeyCode, int count) {
  SelectionHook();
  if (Cursor() - count < 0) return 0;
  if (!StoreCurrentLine()) return 0;
  View.cursorLine = static_cast<uint32_t>(View.cursorLine - count);
  if (View.cursorLine < View.topLine) {
    // The window moves by the whole count, so the cursor keeps its screen row: top 10, cursor 12
    // and count 3 give 7 and 9.
    View.topLine = static_cast<uint32_t>(std::max<int64_t>(Top() - count, 0));
    RedrawAll = 1;
  }
  LoadCurrentLine();
  return 1;
}

int CursorDown(KeyCode, int count) {
  SelectionHook();
  if (Cursor() + count > LastLine()) return 0;
  if (!StoreCurrentLine()) return 0;
  View.cursorLine = static_cast<uint32_t>(View.cursorLine + count);
  if (View.cursorLine >= View.topLine + View.textRows) {
    View.topLine = static_cast<uint32_t>(View.topLine + count);
    RedrawAll = 1;
  }
  LoadCurrentLine();
  return 1;
}

int CursorLeft(KeyCode, int count) {
  SelectionHook();
  for (int i = 0; i < count; ++i) {
    if (View.cursorColumn == 0) return 0;
    --View.cursorColumn;
    if (View.cursorColumn < View.leftColumn) {
      View.leftColumn = View.cursorColumn > static_cast<uint32_t>(kHorizontalStep)
                            ? View.cursorColumn - kHorizontalStep
                            : 0;
      RedrawAll = 1;
    }
  }
  return 1;
}

int CursorRight(KeyCode, int count) {
  SelectionHook();
  for (int i = 0; i < count; ++i) {
    // The limit is the longest line, not the end of the text, so the cursor may stand beyond the
    // last character.
    if (View.cursorColumn >= kMaxLineLength) return 0;
    ++View.cursorColumn;
    if (View.cursorColumn >= View.leftColumn + kScreenColumnsForView) {
      View.leftColumn = View.leftColumn + kHorizontalStep;
      RedrawAll = 1;
    }
  }
  return 1;
}

int PageUp(KeyCode, int) {
  if (View.cursorLine == 0) return 0;
  if (!StoreCurrentLine()) return 0;
  SelectionHook();
  int page = Page();
  View.cursorLine = static_cast<uint32_t>(std::max<int64_t>(Cursor() - page, 0));
  View.topLine = static_cast<uint32_t>(std::max<int64_t>(Top() - page, 0));
  LoadCurrentLine();
  RedrawAll = 1;
  return 1;
}

int PageDown(KeyCode, int) {
  if (Cursor() >= LastLine()) return 0;
  if (!StoreCurrentLine()) return 0;
  SelectionHook();
  int page = Page();
  if (View.textRows <= LastLine()) {
    int64_t lastTop = LastLine() - View.textRows + 1;
    View.topLine = static_cast<uint32_t>(std::min(Top() + page, lastTop));
  }
  View.cursorLine = static_cast<uint32_t>(std::min(Cursor() + page, LastLine()));
  LoadCurrentLine();
  RedrawAll = 1;
  return 1;
}

int FileStart(KeyCode, int) {
  if (View.cursorLine == 0 && View.topLine == 0) return 0;
  if (!StoreCurrentLine()) return 0;
  SelectionHook();
  View.topLine = View.cursorLine = 0;
  LoadCurrentLine();
  RedrawAll = 1;
  return 1;
}

int FileEnd(KeyCode, int) {
  if (Cursor() >= LastLine()) return 0;
  if (!StoreCurrentLine()) return 0;
  SelectionHook();
  View.cursorLine = static_cast<uint32_t>(LastLine());
  if (LastLine() >= View.textRows) {
    View.topLine = static_cast<uint32_t>(LastLine() - View.textRows + 1);
  }
  LoadCurrentLine();
  RedrawAll = 1;
  return 1;
}

int TextStart(KeyCode key, int count) {
  // FileStart also returns 0 when the cursor is there already; a cursor line other than 0 means
  // the store failed.
  if (!FileStart(key, count) && View.cursorLine != 0) return 0;
  if (View.cursorColumn == 0 && View.leftColumn == 0) return View.cursorLine == 0 ? 0 : 1;
  View.cursorColumn = View.leftColumn = 0;
  RedrawAll = 1;
  return 1;
}

int TextEnd(KeyCode key, int count) {
  if (!FileEnd(key, count) && Cursor() < LastLine()) return 0;
  uint32_t column = TrimmedLength();
  if (View.cursorColumn == column) return 1;
  View.cursorColumn = column;
  if (column < View.leftColumn || column >= View.leftColumn + kScreenColumnsForView) {
    View.leftColumn = LeftShowing(column);
  }
  RedrawAll = 1;
  return 1;
}

int WindowTop(KeyCode, int) {
  if (!StoreCurrentLine()) return 0;
  SelectionHook();
  View.cursorColumn = View.leftColumn;
  View.cursorLine = View.topLine;
  LoadCurrentLine();
  return 1;
}

int WindowBottom(KeyCode, int) {
  if (!StoreCurrentLine()) return 0;
  SelectionHook();
  View.cursorColumn = View.leftColumn;
  View.cursorLine = static_cast<uint32_t>(std::min(Top() + View.textRows - 1, LastLine()));
  LoadCurrentLine();
  return 1;
}

// With 4 leading blanks, column 10 goes to 4, then 0, then 4 again; column 2, inside the indent,
// goes to 0.
int LineStart(KeyCode, int) {
  uint32_t b = LeadingBlanks();
  if (View.cursorColumn == 0) {
    GotoPosition(View.leftColumn, View.topLine, static_cast<int>(b), View.cursorLine);
    return 1;
  }
  SelectionHook();
  if (View.cursorColumn <= b) {
    View.cursorColumn = 0;
    if (View.leftColumn != 0) {
      View.leftColumn = 0;
      RedrawAll = 1;
    }
  } else {
    GotoPosition(View.leftColumn, View.topLine, static_cast<int>(b), View.cursorLine);
  }
  return 1;
}

int LineEnd(KeyCode, int) {
  SelectionHook();
  uint32_t length = TrimmedLength();
  if (length == 0) {
    int previous = static_cast<int>(View.cursorColumn);
    View.cursorColumn = View.leftColumn = 0;
    RedrawAll = 1;
    return previous;
  }
  // For length 10, column 4 goes to 10, 10 to 11, 11 back to 10, and 15 to 11.
  uint32_t column =
      View.cursorColumn > length + 1 || View.cursorColumn == length ? length + 1 : length;
  View.cursorColumn = column;
  if (column < View.leftColumn || column >= View.leftColumn + kScreenColumnsForView) {
    View.leftColumn = LeftShowing(column);
    RedrawAll = 1;
  }
  return 1;
}
