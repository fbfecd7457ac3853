#include "editor/status_line.h"

#include <cstring>

#include "editor/mark_commands.h"
#include "editor/message_line.h"
#include "editor/outside_commands.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/memory/arena.h"
#include "storage/memory/pack.h"
#include "storage/save_file.h"

namespace {

// Field ends of the status text, counted from the end of the name.
constexpr int kCursorFieldEnd = 19;
constexpr int kLengthFieldEnd = 33;

void MenuBarDraw(bool active) {
  if (MenuBarDrawHook) MenuBarDrawHook(active);
}

void LeftClickOnStatus(int x) {
  int n = static_cast<int>(std::strlen(BufferDisplayName()));
  if (x == 0) {
    MenuBarDraw(false);
    if (SaveFile(SAVE_AS) && SaveViewStateHook) SaveViewStateHook();
    MenuBarDraw(true);
  } else if (x <= n) {
    if (NextFileHook) NextFileHook();
  } else if (x <= n + kCursorFieldEnd) {
    ExchangeCursorAndMark(0, 1);
  } else if (x <= n + kLengthFieldEnd) {
    PackArena();
  } else {
    GotoMark(0, 1);
  }
}

}  // namespace

void ShowStatus(bool force) {
  if (DisplayEnable <= 0 && !force) return;
  if (StatusEnable || force) {
    RedrawStatus = 0;
    bool changed = BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY);
    ShowMessage(MSG_KIND_STATUS, "%c%s cursor=(%03d,%05d) length=%05d   mark=(%03d,%05d)",
                changed ? '*' : ' ', BufferDisplayName(), View.cursorColumn, View.cursorLine,
                Arena.lastLine + 1, View.markColumn, View.markLine);
  }
  PlaceCursor();
}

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
    if (MessageKind == MSG_KIND_STATUS && x <= n) {
      if (SaveViewStateHook) SaveViewStateHook();
      if (PreviousFileHook) PreviousFileHook();
      UpdateScreen();
    }
    return true;
  }
  return false;
}
