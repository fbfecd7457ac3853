#include "editor/tab_commands.h"

#include <algorithm>
#include <cstring>

#include "editor/current_line.h"
#include "editor/cursor_moves.h"
#include "editor/edit_rules.h"
#include "editor/insert_text.h"
#include "editor/region.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"

namespace {

// Whether the Tab keys work on whole lines: a region over several lines.
bool BlockMode() {
  return (BufferFlags & BUF_MARK_ACTIVE) && (GetRegion().flags & REGION_LINES);
}

void DropRegion() {
  if (BufferFlags & BUF_MARK_ACTIVE) {
    BufferFlags &= ~BUF_MARK_ACTIVE;
    RedrawAll = 1;
  }
}

// The lines from the region's start line up to, not including, its end line
// get tabWidth more blanks (indent) or up to tabWidth fewer (outdent).
// They are stored expanded, so their tab characters become blanks.
int ShiftLines(bool indent) {
  if (!EditAllowed()) return 0;
  if (!StoreCurrentLine()) return 0;
  const RegionInfo& region = GetRegion();
  uint32_t first = region.startLine;
  uint32_t end = region.endLine;
  int width = View.tabWidth;
  for (uint32_t line = first; line < end; ++line) {
    TextLine text;
    size_t n = GetLine(line, &text);
    if (indent) {
      if (!LineLengthAllowed(n + static_cast<size_t>(width))) {
        ReportLineTooLong(line);
        break;
      }
      text.insert(0, static_cast<size_t>(width), ' ');
    } else {
      size_t blanks = 0;
      while (blanks < static_cast<size_t>(width) && blanks < n && text[blanks] == ' ') ++blanks;
      text.erase(0, blanks);
    }
    if (!PutLine(text.data(), line, text.size())) break;
  }
  RedrawAll = RedrawMarks = 1;
  LoadCurrentLine();
  return 1;
}

}  // namespace

int TabCommand(KeyCode, int) {
  if (View.tabWidth == 0) return 0;
  if (BlockMode()) return ShiftLines(true);
  int n = View.tabWidth - View.cursorColumn % View.tabWidth;
  if (BufferFlags & BUF_OVERWRITE) {
    int result = CursorRight(0, n);
    DropRegion();
    return result;
  }
  TextLine blanks(static_cast<size_t>(n), ' ');
  return InsertText(blanks.data(), blanks.size());
}

int BackTab(KeyCode, int) {
  if (View.tabWidth == 0) return 0;
  if (BlockMode()) return ShiftLines(false);
  // Back Tab is Shift+Tab: the move must not extend a selection.
  EventCurrent()->shift &= ~SHIFT_ANY_SHIFT;
  uint32_t steps = (View.cursorColumn - 1) % View.tabWidth + 1;
  int result = CursorLeft(0, steps);
  DropRegion();
  return result;
}
