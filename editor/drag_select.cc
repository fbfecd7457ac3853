#include "editor/drag_select.h"

#include <algorithm>

#include "editor/current_line.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"

namespace {

// The line the pointer asks for; scrolled is set when the window moved.
// -1 when the pointer is below the last line of a short text.
int TargetLine(int y, bool& scrolled) {
  int last = Arena.lastLine;
  if (y < 1) {
    if (View.cursorLine == 0 || View.topLine == 0) return 0;
    --View.topLine;
    scrolled = true;
    return View.topLine;
  }
  if (y > View.textRows) {
    if (static_cast<int>(View.topLine) + View.textRows > last) return View.cursorLine;
    int target = View.topLine + View.textRows;
    ++View.topLine;
    scrolled = true;
    return target;
  }
  int target = y + View.topLine - 1;
  return target > last ? -1 : target;
}

}  // namespace

void DragSelection(const ConsoleEvent& press) {
  if (!StoreCurrentLine()) return;
  int lastX = press.mouseColumn;
  int lastY = press.mouseRow;
  bool started = false;
  for (;;) {
    const ConsoleEvent* event = EventPoll();
    if (!(event->buttons & BUTTON_LEFT)) break;
    int x = event->mouseColumn;
    int y = event->mouseRow;
    // A terminal reports no motion while the pointer rests above or below
    // the window, so those rounds count even without movement: the window
    // goes on scrolling.
    bool inside = y >= 1 && y <= View.textRows;
    if (inside && x == lastX && y == lastY) continue;
    lastX = x;
    lastY = y;
    if (!started) {
      View.markColumn = View.cursorColumn;
      View.markLine = View.cursorLine;
      BufferFlags |= BUF_MARK_ACTIVE | BUF_SHIFT_SELECT;
      started = true;
    }
    bool scrolled = false;
    int target = TargetLine(y, scrolled);
    if (scrolled) RedrawAll = 1;
    if (target >= 0 && target != static_cast<int>(View.cursorLine)) {
      View.cursorLine = static_cast<uint32_t>(target);
      LoadCurrentLine();
    }
    uint32_t column = static_cast<uint32_t>(std::clamp(x, 0, kScreenColumnsForView - 1));
    View.cursorColumn = std::min(column + View.leftColumn, kMaxLineLength);
    RedrawStatus = RedrawMarks = 1;
    UpdateScreen();
    if (scrolled) WaitTicks(1);
  }
}
