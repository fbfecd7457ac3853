#include "editor/status_line.h"

#include <algorithm>
#include <cstring>

#include "core/console/console.h"
#include "core/shorten_path.h"
#include "editor/file_slots.h"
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

}  // namespace

StatusFields StatusFieldEnds() {
  int n = static_cast<int>(std::strlen(FitStatus().name));
  // " cursor=(ccc,lllll)", then " length=nnnnn" and the first blank
  // before the mark.
  int cursor =
      n + 11 + FieldDigits(View.cursorColumn + 1u, 3) + FieldDigits(View.cursorLine + 1u, 5);
  return {n, cursor, cursor + 9 + FieldDigits(Arena.lastLine + 1, 5)};
}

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
