// Drawing the text rows: characters and attributes go into the write page
// in separate passes, so that a cursor move repaints nothing and a typed
// character only its own row.
#include <cstring>
#include <vector>

#include "core/console/console.h"
#include "core/console/cp437.h"
#include "core/text/unicode.h"
#include "editor/region.h"
#include "editor/source_view.h"
#include "editor/status_line.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/text_codes.h"
#include "ui/palette.h"

namespace {

// Where the cursor was when the attributes were painted last, and whether
// they were coloured: a coloured screen is painted again when the cursor
// moves (the brace it stands on) or its line changes.
uint32_t paintedCursorLine = 0;
uint32_t paintedCursorColumn = 0;
bool paintedColoured = false;

ScreenCell* RowCells(const ScreenInfo& screen, int row) {
  return screen.writePage + row * kScreenColumns;
}

// What each byte of the text shows as: ASCII and code page 437's upper
// half their characters, a code of the text its character, any other
// control its visible stand-in.
struct TextCharacters {
  char32_t of[256];
};

// Made again only when the buffer's codes change.
const TextCharacters& ShownCharacters() {
  static TextCharacters shown;
  static char32_t madeFor[kTextCodeBytes];
  static bool made = false;
  if (made && std::memcmp(madeFor, BufferCodes.character, sizeof madeFor) == 0) return shown;
  made = true;
  std::memcpy(madeFor, BufferCodes.character, sizeof madeFor);
  for (int b = 0; b < 256; ++b) {
    auto byte = static_cast<uint8_t>(b);
    char32_t code = BufferCodes.Of(byte);
    if (code)
      shown.of[b] = DisplayGlyph(code);
    else if (b < 0x20 || b == 0x7F)
      shown.of[b] = DisplayGlyph(byte);
    else
      shown.of[b] = Cp437ToUnicode(byte);
  }
  return shown;
}

// The n characters of window (the line from text column leftColumn on)
// into a row; cells after them get character 0. Attributes stay.
void PutRowCharacters(ScreenCell* cells, const char* window, size_t n,
                      const TextCharacters& shown) {
  int x = 0;
  for (; x < kScreenColumnsForView && static_cast<size_t>(x) < n; ++x) {
    cells[x] = WithCellChar(cells[x], shown.of[static_cast<uint8_t>(window[x])]);
  }
  for (; x < kScreenColumnsForView; ++x) cells[x] = WithCellChar(cells[x], 0);
}

// The cursor line from the line buffer, as far as the window shows it.
void PutCursorLine(ScreenCell* cells, const TextCharacters& shown) {
  size_t left = View.leftColumn;
  size_t n = LineBuffer.size() > left ? LineBuffer.size() - left : 0;
  PutRowCharacters(cells, LineBuffer.data() + (n ? left : 0), n, shown);
}

void SetRowAttribute(ScreenCell* cells, int x, uint8_t attribute) {
  cells[x] = WithCellAttr(cells[x], attribute);
}

// Whether text cell (column, line) lies in the region being painted.
bool InRegion(const RegionInfo& r, uint32_t column, uint32_t line) {
  if (line < r.startLine || line > r.endLine) return false;
  if (!(r.flags & REGION_LINES)) {
    uint32_t end = r.endColumn > r.startColumn ? r.endColumn : r.startColumn + 1;
    return column >= r.startColumn && column < end;
  }
  if (line == r.startLine) return column >= r.startColumn;
  if (line == r.endLine) return column < r.endColumn;
  return true;
}

void DrawCursorLine(const ScreenInfo& screen) {
  RedrawLine = 0;
  int row = View.cursorLine - View.topLine + 1;
  if (row < 1 || row > View.textRows || row >= screen.rows) return;
  PutCursorLine(RowCells(screen, row), ShownCharacters());
}

void DrawTextRows(const ScreenInfo& screen) {
  MouseHide();
  TextLine window;
  const TextCharacters& shown = ShownCharacters();
  for (int row = 1; row <= View.textRows && row < screen.rows; ++row) {
    uint32_t line = View.topLine + static_cast<uint32_t>(row) - 1;
    ScreenCell* cells = RowCells(screen, row);
    if (line == View.cursorLine) {
      PutCursorLine(cells, shown);
    } else if (line <= Arena.lastLine) {
      GetLineColumns(line, View.leftColumn, kScreenColumnsForView, &window);
      PutRowCharacters(cells, window.data(), window.size(), shown);
    } else {
      PutRowCharacters(cells, "", 0, shown);
    }
  }
  RedrawAll = 0;
  RedrawMarks = 1;
  MouseShow();
}

// The attributes painted last, a row of kScreenColumnsForView cells each.
std::vector<uint8_t> painted;

// All text cells, or with onlyChanges those whose attribute differs from
// the one painted there last (the colours after a typed key or a cursor
// move), so that cells other boxes drew stay.
void PaintAttributes(const ScreenInfo& screen, bool onlyChanges = false) {
  RedrawMarks = 0;
  uint8_t text = ScreenAttribute(Palette::Text);
  uint8_t mark = ScreenAttribute(Palette::Mark);
  bool active = BufferFlags & BUF_MARK_ACTIVE;
  const RegionInfo* region = active ? &GetRegion() : nullptr;
  int rows = View.textRows < screen.rows - 1 ? View.textRows : screen.rows - 1;
  bool coloured = PrepareSourceRows(View.topLine, rows);
  size_t cells = static_cast<size_t>(rows > 0 ? rows : 0) * kScreenColumnsForView;
  if (painted.size() != cells) {
    painted.assign(cells, 0);
    onlyChanges = false;
  }
  for (int row = 1; row <= rows; ++row) {
    if (onlyChanges && coloured && !SourceRowTouched(row - 1)) continue;
    uint32_t line = View.topLine + static_cast<uint32_t>(row) - 1;
    ScreenCell* rowCells = RowCells(screen, row);
    for (int x = 0; x < kScreenColumnsForView; ++x) {
      uint32_t column = View.leftColumn + static_cast<uint32_t>(x);
      bool marked = region ? InRegion(*region, column, line)
                           : line == View.markLine && column == View.markColumn;
      uint8_t plain = coloured ? SourceAttribute(row - 1, column) : text;
      uint8_t attribute = marked ? mark : plain;
      uint8_t& last = painted[static_cast<size_t>(row - 1) * kScreenColumnsForView + x];
      if (!onlyChanges || attribute != last) SetRowAttribute(rowCells, x, attribute);
      last = attribute;
    }
  }
  paintedCursorLine = View.cursorLine;
  paintedCursorColumn = View.cursorColumn;
  paintedColoured = coloured;
}

}  // namespace

void UpdateScreen() {
  const ScreenInfo* screen = ScreenGetInfo();
  if (!screen || DisplayEnable < 1) return;
  if (RedrawAll) DrawTextRows(*screen);
  if (RedrawMarks) {
    MouseHide();
    PaintAttributes(*screen);
    MouseShow();
  } else if (paintedColoured && (RedrawLine || View.cursorLine != paintedCursorLine ||
                                 View.cursorColumn != paintedCursorColumn)) {
    MouseHide();
    PaintAttributes(*screen, true);
    MouseShow();
  }
  if (RedrawLine) {
    MouseHide();
    DrawCursorLine(*screen);
    MouseShow();
  }
  if (RedrawStatus) ShowStatus(false);
}
