// Drawing the text rows: characters and attributes go into the write page
// in separate passes, so that a cursor move repaints nothing and a typed
// character only its own row.
#include <cstring>
#include <vector>

#include "core/console/console.h"
#include "core/console/text_characters.h"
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
int paintedCursorColumn = 0;
bool paintedColoured = false;

// A scratch line: GetLine writes at most 250 columns and a terminator.
constexpr int kScratchSize = 264;

ScreenCell* RowCells(const ScreenInfo& screen, int row) {
  return screen.writePage + row * kScreenColumns;
}

// What follows the text of a line that the next line continues in its
// file (a piece of a line longer than 249 characters).
constexpr uint8_t kContinuedMark = 0xAF;  // >>

// The characters of text from text column leftColumn into a row; cells
// after the end of the text get character 0, the first of them the mark
// of a continued line. Attributes stay.
void PutRowCharacters(ScreenCell* cells, const char* text, bool continued = false) {
  size_t length = std::strlen(text);
  for (int x = 0; x < kScreenColumnsForView; ++x) {
    size_t column = View.leftColumn + static_cast<size_t>(x);
    uint8_t ch = column < length ? static_cast<uint8_t>(text[column]) : 0;
    if (continued && column == length) ch = kContinuedMark;
    cells[x] = static_cast<ScreenCell>((cells[x] & 0xFF00) | ch);
  }
}

void SetRowAttribute(ScreenCell* cells, int x, uint8_t attribute) {
  cells[x] = static_cast<ScreenCell>(attribute << 8 | (cells[x] & 0xFF));
}

// Whether text cell (column, line) lies in the region being painted.
bool InRegion(const RegionInfo& r, int column, uint32_t line) {
  if (line < r.startLine || line > r.endLine) return false;
  if (!(r.flags & REGION_LINES)) {
    int end = r.endColumn > r.startColumn ? r.endColumn : r.startColumn + 1;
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
  PutRowCharacters(RowCells(screen, row), LineBuffer, LineJoined(View.cursorLine));
}

void DrawTextRows(const ScreenInfo& screen) {
  MouseHide();
  char scratch[kScratchSize];
  for (int row = 1; row <= View.textRows && row < screen.rows; ++row) {
    uint32_t line = View.topLine + static_cast<uint32_t>(row) - 1;
    ScreenCell* cells = RowCells(screen, row);
    if (line == View.cursorLine) {
      PutRowCharacters(cells, LineBuffer, LineJoined(line));
    } else if (line <= Arena.lastLine) {
      GetLine(line, scratch);
      PutRowCharacters(cells, scratch, LineJoined(line));
    } else {
      PutRowCharacters(cells, "");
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
      int column = View.leftColumn + x;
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
  // The terminal shows the buffer's codes as their characters.
  ScreenSetTextCharacters(BufferCodes.character);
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
