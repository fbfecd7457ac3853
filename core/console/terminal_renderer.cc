#include "core/console/terminal_renderer.h"

#include <algorithm>
#include <cstring>

#include "core/console/terminal_cell.h"
#include "core/console/terminal_cell_shift.h"
#include "core/console/terminal_output.h"
#include "core/console/terminal_row_shift.h"

namespace {

// Block moves tried per frame at most.
constexpr int kMaxShifts = 4;
// Cells the pen walks over to the cursor at most (see RenderFrame).
constexpr int kWalk = 2;
// A move estimated to save this much is made without painting trials first.
constexpr int kCertainSaving = 64;

struct FrameLimits {
  RowPaintLimits row;
  int rows = 0;          // rows drawn
  int terminalRows = 0;  // the terminal's height
  bool wide = false;     // columns beyond 80 must keep the terminal's own colours
};

// Clears the terminal for a frame on an unknown screen. When the terminal is
// just our size, it clears in the background most blanks have (a blank shows
// nothing else), so that only the rest needs sending.
void Clear(TerminalScreen& screen, const std::vector<ScreenCell>& wanted, const FrameLimits& limits,
           int rows, std::string& out) {
  screen.cells.assign(static_cast<size_t>(kScreenColumns * rows), kUnknownCell);
  screen.pen = {};
  if (limits.wide || limits.terminalRows > rows || !CurrentTerminalOutput().backgroundErase) {
    out += "\x1B[0m\x1B[2J";
    return;
  }
  int blanks[16] = {}, glyphs[256] = {};
  for (int y = 0; y < limits.rows; ++y) {
    for (int x = 0; x < limits.row.columns; ++x) {
      ScreenCell cell = wanted[static_cast<size_t>(y * kScreenColumns + x)];
      if (IsBlankCell(cell))
        ++blanks[CellBackground(cell)];
      else
        ++glyphs[CellAttr(cell)];
    }
  }
  int background = 0;
  for (int b = 1; b < 16; ++b) {
    if (blanks[b] > blanks[background]) background = b;
  }
  int attribute = background << 4 | 0x07;
  for (int f = 0; f < 16; ++f) {
    if (glyphs[background << 4 | f] > glyphs[attribute]) attribute = background << 4 | f;
  }
  out += ColourReset(attribute);
  out += "\x1B[2J";
  screen.pen.attribute = attribute;
  std::fill(screen.cells.begin(), screen.cells.end(), BlankCell(background));
}

// The bytes painting rows top..bottom would take, on copies.
size_t PaintCost(const TerminalScreen& screen, const std::vector<ScreenCell>& wanted, int top,
                 int bottom, const FrameLimits& limits) {
  TerminalPen pen = screen.pen;
  thread_local std::vector<ScreenCell> shown;
  thread_local std::string out;
  shown.assign(screen.cells.begin() + top * kScreenColumns,
               screen.cells.begin() + (bottom + 1) * kScreenColumns);
  out.clear();
  for (int y = top; y <= bottom; ++y) {
    PaintRow(pen, shown.data() + (y - top) * kScreenColumns, wanted.data() + y * kScreenColumns, y,
             limits.row, out, nullptr);
  }
  return out.size();
}

// Moves blocks of rows where that is shorter than painting them.
void ShiftRows(TerminalScreen& screen, const std::vector<ScreenCell>& wanted,
               const FrameLimits& limits, std::string& out) {
  RowShiftFinder finder(wanted.data(), limits.rows, limits.row.columns);
  for (int i = 0; i < kMaxShifts; ++i) {
    RowShift shift;
    if (!finder.Find(screen.cells.data(), shift)) return;
    bool own = limits.wide || !CurrentTerminalOutput().backgroundErase;
    int background = own ? -1 : IncomingBackground(wanted.data(), shift, screen.pen);
    if (shift.saving >= kCertainSaving) {
      ApplyRowShift(screen, shift, background, limits.terminalRows, out);
      continue;
    }
    thread_local TerminalScreen trial;
    thread_local std::string moved;
    trial = screen;
    moved.clear();
    ApplyRowShift(trial, shift, background, limits.terminalRows, moved);
    size_t with = moved.size() + PaintCost(trial, wanted, shift.top, shift.bottom, limits);
    if (with >= PaintCost(screen, wanted, shift.top, shift.bottom, limits)) return;
    ApplyRowShift(screen, shift, background, limits.terminalRows, out);
  }
}

// Line drawing that ends and begins again at once is one run.
void JoinLineDrawing(std::string& out, size_t from) {
  const TerminalCharset* charset = CurrentTerminalOutput().charset;
  if (!charset || charset->utf8 || charset->exitAcs.empty() || charset->enterAcs.empty()) return;
  std::string pair = charset->exitAcs + charset->enterAcs;
  size_t at = from;
  while ((at = out.find(pair, at)) != std::string::npos) out.erase(at, pair.size());
}

}  // namespace

void RenderFrame(TerminalScreen& screen, const ScreenCell* cells, int rows,
                 const TerminalCursor& wantedCursor, std::string& out) {
  const int width = kScreenColumns;
  FrameLimits limits;
  limits.row.terminalColumns = screen.columns > 0 ? screen.columns : width;
  limits.row.columns = std::min(limits.row.terminalColumns, width);
  limits.row.eraseToEnd = limits.row.terminalColumns <= width;
  limits.wide = !limits.row.eraseToEnd;
  limits.terminalRows = screen.rows > 0 ? screen.rows : rows;
  limits.rows = std::min(limits.terminalRows, rows);
  // A cursor beyond the terminal's edge stops at it.
  TerminalCursor cursor = wantedCursor;
  cursor.column = std::min(cursor.column, limits.row.terminalColumns - 1);
  cursor.row = std::min(cursor.row, limits.terminalRows - 1);

  const size_t size = static_cast<size_t>(width * rows);
  const size_t start = out.size();
  if (screen.cells.size() != size) screen.lastFrame.clear();
  // What the terminal should show. A row the last frame had already shows.
  thread_local std::vector<ScreenCell> wanted;
  wanted.resize(size);
  bool known = screen.lastFrame.size() == size;
  for (size_t at = 0; at < size; at += width) {
    if (known &&
        std::memcmp(cells + at, screen.lastFrame.data() + at, width * sizeof(ScreenCell)) == 0) {
      std::memcpy(wanted.data() + at, screen.cells.data() + at, width * sizeof(ScreenCell));
    } else {
      // A wide character cut off at the terminal's edge shows as a blank.
      int shownColumns = limits.row.columns;
      NormalRow(cells + at, shownColumns, wanted.data() + at);
      NormalRow(cells + at + shownColumns, width - shownColumns, wanted.data() + at + shownColumns);
    }
  }
  screen.lastFrame.assign(cells, cells + size);

  PenWatch watch;
  if (cursor.visible) {
    watch.column = cursor.column;
    watch.row = cursor.row;
  }
  bool cleared = screen.cells.size() != size;
  if (cleared) {
    Clear(screen, wanted, limits, rows, out);
  } else {
    if (screen.pen.column == watch.column && screen.pen.row == watch.row && watch.row >= 0) {
      watch.offset = out.size();
      watch.attribute = screen.pen.attribute;
    }
    ShiftRows(screen, wanted, limits, out);
    // The cursor stands a cell or two right of the pen, over cells that stay:
    // sent again, they take the pen there, where a save can bring it back
    // after the rest of the frame.
    TerminalPen& pen = screen.pen;
    int walk = cursor.column - pen.column;
    if (watch.offset == std::string::npos && cursor.visible && pen.row == cursor.row &&
        cursor.row < limits.rows && pen.column >= 0 && walk > 0 && walk <= kWalk) {
      const ScreenCell* shown = screen.cells.data() + cursor.row * width;
      const ScreenCell* want = wanted.data() + cursor.row * width;
      if (std::equal(shown + pen.column, shown + cursor.column, want + pen.column) &&
          ResendCells(pen, shown, cursor.column, out)) {
        watch.offset = out.size();
        watch.attribute = pen.attribute;
      }
    }
  }
  for (int y = 0; y < limits.rows; ++y) {
    ScreenCell* shown = screen.cells.data() + y * width;
    if (!cleared)
      ShiftCells(screen.pen, shown, wanted.data() + y * width, y, limits.row, out, &watch);
    PaintRow(screen.pen, shown, wanted.data() + y * width, y, limits.row, out, &watch);
  }

  TerminalPen& pen = screen.pen;
  if (cursor.visible) {
    if (pen.column != cursor.column || pen.row != cursor.row) {
      std::string move = CursorMove(pen.column, pen.row, cursor.column, cursor.row);
      // Back to where the pen stood at the cursor this frame: saved there,
      // restored here, the colours of that moment included.
      constexpr size_t kSaveRestore = 4;
      if (watch.offset != std::string::npos &&
          (kSaveRestore < move.size() ||
           (kSaveRestore == move.size() && watch.attribute != pen.attribute))) {
        out.insert(watch.offset, kSaveCursor);
        out += kRestoreCursor;
        pen.attribute = watch.attribute;
      } else {
        out += move;
      }
      pen.column = cursor.column;
      pen.row = cursor.row;
    }
    if (screen.cursorBlock != static_cast<int>(cursor.block) &&
        CurrentTerminalOutput().cursorShape) {
      out += cursor.block ? "\x1B[1 q" : "\x1B[3 q";  // DECSCUSR blinking block / underline
      screen.cursorBlock = cursor.block;
    }
  }
  if (screen.cursorVisible != static_cast<int>(cursor.visible)) {
    out += cursor.visible ? "\x1B[?25h" : "\x1B[?25l";
    screen.cursorVisible = cursor.visible;
  }
  JoinLineDrawing(out, start);
}
