/*
 * Builds the whole index entry in a local buffer and inserts it in one call, after the selection
 * if there is one.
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
  // The first sizeof counts a terminator, and that byte makes room for the closing brace.
  char text[sizeof "\\index{" + sizeof region.text];
  std::strcpy(text, "\\index{");
  if (!marked) {
    std::strcat(text, "}");
    return InsertString(text) && MoveCursorLeft(1);
  }
  std::strcat(text, region.text);
  std::strcat(text, "}");
  uint16_t end = region.endColumn;
  // InsertText deletes an active region first, so the mark has to be dropped or the selected word
  // would be replaced.
  BufferFlags &= ~BUF_MARK_ACTIVE;
  RedrawMarks = 1;
  if (!GotoPosition(View.leftColumn, View.topLine, end, View.cursorLine)) return 0;
  return InsertString(text);
}
