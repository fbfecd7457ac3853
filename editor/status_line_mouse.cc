/*
 * A press on the message line is turned into a command according to the kind of message showing
 * and, for the status text, the column hit; presses on other rows are left to the caller.
 */
#include "editor/status_line_mouse.h"

#include <cstring>

#include "editor/file_slots.h"
#include "editor/mark_commands.h"
#include "editor/outside_commands.h"
#include "editor/pack_command.h"
#include "editor/status_line.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "ui/message_line.h"

namespace {

void MenuBarDraw(bool active) {
  if (MenuBarDrawHook) MenuBarDrawHook(active);
}

// The ends ascend, so the first match decides: with ends 8, 27 and 41, columns 1 to 8 are the
// name, 9 to 27 the cursor, 28 to 41 the length and the rest the mark.
void LeftClickOnStatus(int x) {
  StatusFields ends = StatusFieldEnds();
  if (x == 0) {
    MenuBarDraw(false);
    if (SaveAsFile() && SaveViewStateHook) SaveViewStateHook();
    MenuBarDraw(true);
  } else if (x <= ends.name) {
    if (NextFileHook) NextFileHook();
  } else if (x <= ends.cursor) {
    ExchangeCursorAndMark(0, 1);
  } else if (x <= ends.length) {
    PackArena();
  } else {
    GotoMark(0, 1);
  }
}

}  // namespace

bool StatusLineMouse(const ConsoleEvent& event) {
  if (event.mouseRow != MessageLineRow()) return false;
  int x = event.mouseColumn;
  if (event.buttons & BUTTON_LEFT) {
    switch (MessageKind) {
      case MSG_KIND_TEX:
        MenuBarDraw(false);
        if (TexErrorLogHook) TexErrorLogHook();
        MenuBarDraw(true);
        break;
      case MSG_KIND_SEARCH:
        if (SearchContinueHook) SearchContinueHook();
        break;
      case MSG_KIND_STATUS:
        LeftClickOnStatus(x);
        break;
      default:
        break;
    }
    UpdateScreen();
    return true;
  }
  if (event.buttons & BUTTON_RIGHT) {
    int n = static_cast<int>(std::strlen(BufferDisplayName()));
    // The view state is saved before the switch, while this file is still the current one;
    // elsewhere a right press does nothing but still counts as handled.
    if (MessageKind == MSG_KIND_STATUS && x <= n) {
      if (SaveViewStateHook) SaveViewStateHook();
      if (PreviousFileHook) PreviousFileHook();
      UpdateScreen();
    }
    return true;
  }
  return false;
}
