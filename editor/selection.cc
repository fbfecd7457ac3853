/*
 * Ties the active mark to the Shift keys, with BUF_SHIFT_SELECT telling a region begun here from a
 * mark set otherwise.
 */
#include "editor/selection.h"

#include "core/console/console.h"
#include "editor/view.h"
#include "storage/buffer.h"

bool ShiftHeld() { return EventCurrent()->shift & SHIFT_ANY_SHIFT; }

void SelectionHook() {
  if (ShiftHeld()) {
    // A mark that is already active stays the anchor, so repeated shifted moves extend one region.
    if (!(BufferFlags & BUF_MARK_ACTIVE)) {
      View.markColumn = View.cursorColumn;
      View.markLine = View.cursorLine;
      BufferFlags |= BUF_MARK_ACTIVE | BUF_SHIFT_SELECT;
    }
    RedrawMarks = 1;
  } else if (BufferFlags & BUF_SHIFT_SELECT) {
    BufferFlags &= ~(BUF_SHIFT_SELECT | BUF_MARK_ACTIVE);
    RedrawMarks = 1;
  } else if (BufferFlags & BUF_MARK_ACTIVE) {
    RedrawMarks = 1;
  }
}
