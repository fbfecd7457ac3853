#include "editor/environment_commands.h"

#include <cstdio>
#include <cstring>

#include "editor/cursor_moves.h"
#include "editor/environment_table.h"
#include "editor/environment_templates.h"
#include "editor/insert_text.h"
#include "editor/list_levels.h"
#include "editor/selection.h"
#include "editor/split_line.h"
#include "editor/status_line.h"
#include "editor/tab_commands.h"
#include "editor/view.h"
#include "help/context.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "ui/message_line.h"

namespace {

constexpr int kWorkSize = 100;

// Waits for the Environment Key (the Help key explains it meanwhile) and
// returns its entry; null for a key without one.
const EnvironmentEntry* ReadEnvironmentKey() {
  PushHelpContext(HELP_TEXENV);
  ShowMessage(MSG_KIND_INFO, "F1=Help -- Press the Environment Key");
  const ConsoleEvent* event;
  do {
    event = EventGet();
  } while (event->key == 0);
  PopHelpContext();
  ShowStatus(true);
  return EnvironmentForKey(event->key & 0xFF);
}

bool InsertFormatted(const char* format, const char* name) {
  char line[kWorkSize];
  std::snprintf(line, sizeof line, format, name);
  return InsertString(line);
}

// The cursor to column, with the window following it.
void SetCursorColumn(uint32_t column) {
  View.cursorColumn = column;
  if (column < View.leftColumn || column >= View.leftColumn + kScreenColumnsForView) {
    View.leftColumn = column < kScreenColumnsForView ? 0 : column - (kScreenColumnsForView - 1);
    RedrawAll = 1;
  }
}

bool BuildBlock(const EnvironmentEntry& entry) {
  EventCurrent()->shift &= ~SHIFT_ANY_SHIFT;
  if (!OpenLine(0, 1) || !OpenLine(0, 1)) return false;
  uint32_t column = View.cursorColumn;
  if (!InsertFormatted("\\begin{%s}", entry.name)) return false;
  SetCursorColumn(column);
  if (!CursorDown(0, 2)) return false;
  SetCursorColumn(column);
  if (!InsertFormatted("\\end{%s}", entry.name)) return false;
  SetCursorColumn(column);
  if (!CursorUp(0, 1)) return false;
  return !(BufferFlags & BUF_AUTO_INDENT) || TabCommand(0, 1);
}

int BuildEnvironmentBlock() {
  const EnvironmentEntry* entry = ReadEnvironmentKey();
  if (!entry) return 0;
  // Word wrap would break the lines while they are being built.
  uint16_t wrapColumn = View.wrapColumn;
  View.wrapColumn = 0;
  bool built = BuildBlock(*entry);
  View.wrapColumn = wrapColumn;
  if (!built) {
    RedrawStatus = 1;
    return 0;
  }
  return RunArgumentTemplate(*entry);
}

// A command whose later step fails (or whose Tab does nothing, with a Tab
// width of 0) has still changed the text: the status text shows the cursor
// where it is.
int Finish(bool result) {
  if (!result) RedrawStatus = 1;
  return result;
}

int BeginLine(const EnvironmentEntry& entry) {
  if (!InsertFormatted("\\begin{%s}", entry.name)) return 0;
  if (!SplitLine(0, 1)) return 0;
  if (entry.argument) return RunArgumentTemplate(entry);
  return TabCommand(0, 1);
}

}  // namespace

int BeginEnvironment(KeyCode, int) {
  // The Shift keys are those of ctrl+b itself, read before the next key.
  if (ShiftHeld()) return BuildEnvironmentBlock();
  const EnvironmentEntry* entry = ReadEnvironmentKey();
  return entry ? Finish(BeginLine(*entry)) : 0;
}

int EnvironmentBlock(KeyCode, int) { return BuildEnvironmentBlock(); }

int EndEnvironment(KeyCode, int) {
  const EnvironmentEntry* entry = ReadEnvironmentKey();
  if (!entry) return 0;
  if (BufferFlags & BUF_AUTO_INDENT) {
    // Under its \begin when that is found, else one step back.
    int level = BeginLevel(View.cursorLine, entry->name, std::strlen(entry->name));
    if (level < 0 || !AlignCursorLine(level)) BackTab(0, 1);
  }
  return Finish(InsertFormatted("\\end{%s}", entry->name) && SplitLine(0, 1));
}
