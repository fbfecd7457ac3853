#include "editor/text_mouse.h"

#include <algorithm>

#include "editor/current_line.h"
#include "editor/drag_select.h"
#include "editor/mark_commands.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"

namespace {

// False when the cursor line cannot be stored: the click then does nothing.
bool PlaceCursorAt(int x, int y) {
  int target = y + View.topLine - 1;
  if (target != static_cast<int>(View.cursorLine)) {
    if (!StoreCurrentLine()) return false;
    View.cursorLine = static_cast<uint32_t>(std::min(target, static_cast<int>(Arena.lastLine)));
    LoadCurrentLine();
  }
  View.cursorColumn = std::min(static_cast<uint32_t>(std::max(x, 0)) + View.leftColumn,
                               kMaxLineLength);
  if (BufferFlags & BUF_MARK_ACTIVE) {
    BufferFlags &= ~BUF_MARK_ACTIVE;
    RedrawMarks = 1;
  }
  return true;
}

// One step of s lines (up when s > 0), cut so that the cursor stays in
// the text and the window never scrolls down beyond the last line; up it
// may go from a window that shows rows past the end. Returns the lines
// moved.
int ScrollStep(int s) {
  int last = Arena.lastLine;
  auto fits = [&](int n) {
    int line = View.cursorLine - n;
    return line >= 0 && line <= last &&
           (n > 0 || static_cast<int>(View.topLine) + View.textRows - n - 2 < last);
  };
  while (s != 0 && !fits(s)) s += s > 0 ? -1 : 1;
  if (s == 0) return 0;
  RedrawAll = RedrawMarks = RedrawStatus = 1;
  GotoPosition(View.leftColumn, View.topLine - s, View.cursorColumn, View.cursorLine - s);
  UpdateScreen();
  return s;
}

// The pointer cannot be moved to the middle of the window on a terminal,
// so the distance is taken from where it is.
void ScrollWhileHeld(const ConsoleEvent& press) {
  int middleRow = View.textRows / 2 + 1;
  MouseSetPosition(kScreenColumnsForView / 2, middleRow);
  const ConsoleEvent* event = &press;
  do {
    if (ScrollStep(ScrollSpeed(event->mouseRow)) != 0) WaitTicks(1);
    event = EventPoll();
  } while (event->buttons & BUTTON_RIGHT);
  MouseSetPosition(press.mouseColumn, press.mouseRow);
}

}  // namespace

int ScrollSpeed(int y) {
  int d = View.textRows / 2 - y + 1;
  int s = d * d / 3;
  return d < 0 ? -s : s;
}

bool TextRowsMouse(const ConsoleEvent& event) {
  int x = event.mouseColumn;
  int y = event.mouseRow;
  if (y < 1 || y > View.textRows || x >= kScreenColumnsForView) return false;
  if (event.buttons & BUTTON_LEFT) {
    if (!PlaceCursorAt(x, y)) return true;
    if (event.buttons & BUTTON_DOUBLE_LEFT) SelectWord(0, 1);
    else DragSelection(event);
    RedrawStatus = 1;
    UpdateScreen();
    return true;
  }
  if ((event.buttons & BUTTON_RIGHT) && !(event.buttons & BUTTON_DOUBLE_RIGHT)) {
    ScrollWhileHeld(event);
    return true;
  }
  return false;
}
