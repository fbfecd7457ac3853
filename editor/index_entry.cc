/*
 * Builds an index entry from the marked word, or an empty one, and inserts it through the ordinary
 * typing path.
 */
#include "editor/index_entry.h"

#include <cstring>

#include "editor/environment_templates.h"
#include "editor/insert_text.h"
#include "editor/region.h"
#include "editor/view.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "ui/msgbox.h"

int IndexEntry(KeyCode, int) {
  const RegionInfo& region = GetRegion();
  bool marked = region.flags & REGION_ACTIVE;
  if (marked && (region.flags & REGION_LINES)) {
    ErrorBox(HELP_INVARG, "Invalid Argument");
    return 0;
  }
  if (!marked) return InsertString("\\index{}") && MoveCursorLeft(1);
  std::string text = "\\index{" + region.text + "}";
  uint32_t end = region.endColumn;
  // InsertText deletes an active region, so the mark must go first, after region.text and
  // endColumn have been copied.
  BufferFlags &= ~BUF_MARK_ACTIVE;
  RedrawMarks = 1;
  if (!GotoPosition(View.leftColumn, View.topLine, end, View.cursorLine)) return 0;
  return InsertText(text.data(), text.size());
}
