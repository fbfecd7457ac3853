#include "editor/group_commands.h"

#include <cstdio>
#include <cstring>

#include "editor/balance_scan.h"
#include "editor/environment_table.h"
#include "editor/environment_templates.h"
#include "editor/insert_text.h"
#include "editor/list_levels.h"
#include "editor/view.h"
#include "ui/message_line.h"

namespace {

// The entry whose "\end{name}" is closer exactly; null when none is.
const EnvironmentEntry* EnvironmentClosedBy(const char* closer) {
  for (const EnvironmentEntry& entry : EnvironmentTable) {
    char end[kGroupTextSize];
    std::snprintf(end, sizeof end, "\\end{%s}", entry.name);
    // The whole text must match, so "\end{figure*}" finds nothing. "abstract" is listed twice; the
    // first wins, and neither has a body.
    if (std::strcmp(end, closer) == 0) return &entry;
  }
  return nullptr;
}

}  // namespace

int CloseGroup(KeyCode, int) {
  char text[kGroupTextSize];
  uint32_t line = 0;
  int kind = BalanceScan(text, line);
  if (kind == GROUP_NONE) return 0;
  // An \end alone on its line stands under its \begin.
  if (kind == GROUP_ENVIRONMENT) AlignCursorLine(LineIndent(line));
  if (!InsertString(ClosingText(text, kind))) return 0;
  PlaceCursor();
  ShowMessage(MSG_KIND_INFO, "(%d):%-.*s", static_cast<int>(line) + 1, 72, text);
  return 0;
}

int InsertItem(KeyCode, int) {
  char text[kGroupTextSize];
  uint32_t line = 0;
  int kind = BalanceScan(text, line);
  if (kind == GROUP_NONE) return 0;
  if (kind == GROUP_ENVIRONMENT) {
    const EnvironmentEntry* entry = EnvironmentClosedBy(ClosingText(text, kind));
    if (entry && entry->body) {
      // A new item alone on its line stands under the item before it: the
      // body's command ("\\item", "\\bibitem") names the items.
      size_t command = std::strcspn(entry->body, " [{(");
      int level = ItemLevel(line, View.cursorLine, entry->body, command);
      if (level >= 0) AlignCursorLine(level);
      return RunBodyTemplate(*entry);
    }
  }
  ShowMessage(MSG_KIND_INFO, "(%d): no item: %-.*s", static_cast<int>(line) + 1, 62, text);
  return 0;
}
