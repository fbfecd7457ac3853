#include "editor/status_line.h"

#include <algorithm>
#include <cstring>

#include "core/shorten_path.h"
#include "editor/file_slots.h"
#include "editor/mark_commands.h"
#include "editor/outside_commands.h"
#include "editor/pack_command.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/memory/arena.h"
#include "ui/message_line.h"

namespace {

// Digits a status field shows: at least its designed width, more when the
// number needs them.
int FieldDigits(uint32_t value, int designed) {
  int digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits > designed ? digits : designed;
}

// The status text without the name takes 52 columns while every number
// fits its designed field.
constexpr int kStatusWithoutName = 52;

// The name as the status line shows it and the blanks before the mark.
// Numbers wider than their designed fields take those blanks first (one
// stays), then characters of the name, so that the text stays within the
// screen's 80 columns.
struct StatusFit {
  char name[64];
  int gap = 3;
};

StatusFit FitStatus() {
  StatusFit fit;
  const char* name = BufferDisplayName();
  int length = static_cast<int>(std::strlen(name));
  int widened = FieldDigits(View.cursorColumn + 1u, 3) - 3;
  widened += FieldDigits(View.cursorLine + 1u, 5) - 5;
  widened += FieldDigits(Arena.lastLine + 1, 5) - 5;
  if (!(BufferFormat & (FORMAT_PARTIAL | FORMAT_UTF8_BYTES))) {
    widened += FieldDigits(View.markColumn + 1u, 3) - 3 + FieldDigits(View.markLine + 1u, 5) - 5;
  }
  int over = kStatusWithoutName + length + widened - kScreenColumns;
  int blanks = std::clamp(over, 0, fit.gap - 1);
  fit.gap -= blanks;
  over -= blanks;
  int keep = std::min<int>(length, sizeof fit.name - 1);
  if (over > 0) keep = std::max(keep - over, 6);
  ShortenPath(fit.name, name, static_cast<size_t>(keep));
  return fit;
}

void MenuBarDraw(bool active) {
  if (MenuBarDrawHook) MenuBarDrawHook(active);
}

void LeftClickOnStatus(int x) {
  int n = static_cast<int>(std::strlen(FitStatus().name));
  // Field ends counted from the end of the name: " cursor=(ccc,lllll)",
  // then " length=nnnnn" and the first blank before the mark.
  int cursorFieldEnd =
      11 + FieldDigits(View.cursorColumn + 1u, 3) + FieldDigits(View.cursorLine + 1u, 5);
  int lengthFieldEnd = cursorFieldEnd + 9 + FieldDigits(Arena.lastLine + 1, 5);
  if (x == 0) {
    MenuBarDraw(false);
    if (SaveAsFile() && SaveViewStateHook) SaveViewStateHook();
    MenuBarDraw(true);
  } else if (x <= n) {
    if (NextFileHook) NextFileHook();
  } else if (x <= n + cursorFieldEnd) {
    ExchangeCursorAndMark(0, 1);
  } else if (x <= n + lengthFieldEnd) {
    PackArena();
  } else {
    GotoMark(0, 1);
  }
}

}  // namespace

// Lines and columns are shown counted from 1, as TeX, its log and other
// editors count them; the view keeps them from 0.
void ShowStatus(bool force) {
  if (DisplayEnable <= 0 && !force) return;
  if (StatusEnable || force) {
    RedrawStatus = 0;
    bool changed = BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY);
    StatusFit fit = FitStatus();
    // A buffer holding part of its file says so where the mark would be.
    // So does one whose UTF-8 is shown byte for byte: its characters
    // beyond code page 437 are too many for codes, or have none.
    if (BufferFormat & (FORMAT_PARTIAL | FORMAT_UTF8_BYTES)) {
      ShowMessage(MSG_KIND_STATUS, "%c%s cursor=(%03u,%05u) length=%05u%*s%s", changed ? '*' : ' ',
                  fit.name, View.cursorColumn + 1u, View.cursorLine + 1u, Arena.lastLine + 1,
                  fit.gap, "",
                  (BufferFormat & FORMAT_PARTIAL) ? "part: read-only" : "UTF-8 shown raw");
    } else {
      ShowMessage(MSG_KIND_STATUS, "%c%s cursor=(%03u,%05u) length=%05u%*smark=(%03u,%05u)",
                  changed ? '*' : ' ', fit.name, View.cursorColumn + 1u, View.cursorLine + 1u,
                  Arena.lastLine + 1, fit.gap, "", View.markColumn + 1u, View.markLine + 1u);
    }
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
