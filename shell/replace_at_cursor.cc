#include "shell/replace_at_cursor.h"

#include <cstring>

#include "editor/current_line.h"
#include "editor/edit_rules.h"
#include "editor/insert_text.h"
#include "editor/view.h"
#include "shell/find_text.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"

namespace {

// Typed text at the cursor, with word wrap off for the moment.
bool InsertUnwrapped(const char* text, size_t n) {
  uint16_t wrap = View.wrapColumn;
  View.wrapColumn = 0;
  bool inserted = InsertText(text, n);
  View.wrapColumn = wrap;
  return inserted;
}

// The cursor after an upward replacement at column start: the next search
// begins in the column before it, where a whole match ends just before the
// replaced text.
bool StepLeft(size_t start, size_t length) {
  if (start >= length) {
    View.cursorColumn = static_cast<uint32_t>(start - length + 1);
    return true;
  }
  if (View.cursorLine == 0) {
    // Nothing before the replaced text: the next search finds nothing.
    View.cursorColumn = 0;
    return true;
  }
  if (!StoreCurrentLine()) return false;
  --View.cursorLine;
  View.cursorColumn = LineLength(View.cursorLine) + 1;
  LoadCurrentLine();
  return true;
}

}  // namespace

bool ReplaceAtCursor(size_t length, const char*, const char* replacement, uint16_t options) {
  if (!EditAllowed()) return false;
  size_t r = std::strlen(replacement);
  size_t start = View.cursorColumn;
  size_t lineLength = LineBuffer.size();
  if (start >= lineLength) {
    if (!InsertUnwrapped(replacement, r)) return false;
  } else {
    if (start + length > lineLength) length = lineLength - start;
    if (!LineLengthAllowed(lineLength - length + r)) {
      ReportLineTooLong(View.cursorLine);
      return false;
    }
    LineBuffer.replace(start, length, replacement, r);
    BufferFlags |= BUF_LINE_DIRTY;
    RedrawLine = 1;
  }
  if (options & SEARCH_UP) return StepLeft(start, length);
  View.cursorColumn = static_cast<uint32_t>(start + r);
  return true;
}
