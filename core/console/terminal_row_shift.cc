#include "core/console/terminal_row_shift.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/console/terminal_cell.h"

namespace {

// A row inside a block that is not the row moved there costs about as much
// either way; this keeps blocks from spanning far for little.
constexpr int kBridgePenalty = 4;
// What the region, the move and the reset cost, in cells' worth of bytes.
constexpr int kShiftOverhead = 16;

uint64_t RowHash(const ScreenCell* row, int columns) {
  uint64_t h = 1469598103934665603ull;
  for (int x = 0; x < columns; ++x) h = (h ^ row[x]) * 1099511628211ull;
  return h;
}

}  // namespace

bool FindRowShift(const ScreenCell* wanted, const ScreenCell* shown, int rows, int columns, RowShift& shift) {
  auto wantedRow = [&](int y) { return wanted + y * kScreenColumns; };
  auto shownRow = [&](int y) { return shown + y * kScreenColumns; };
  std::vector<uint64_t> wantedHash(static_cast<size_t>(rows)), shownHash(static_cast<size_t>(rows));
  std::vector<int> differing(static_cast<size_t>(rows));
  // incoming[y]: sum over the rows before y of what turning each into a
  // blank row saves (cells that differ now less the glyphs it needs).
  std::vector<int> incoming(static_cast<size_t>(rows) + 1);
  bool any = false;
  for (int y = 0; y < rows; ++y) {
    const ScreenCell* w = wantedRow(y);
    const ScreenCell* s = shownRow(y);
    wantedHash[static_cast<size_t>(y)] = RowHash(w, columns);
    shownHash[static_cast<size_t>(y)] = RowHash(s, columns);
    int differ = 0, glyphs = 0;
    for (int x = 0; x < columns; ++x) {
      differ += w[x] != s[x];
      glyphs += !IsBlankCell(w[x]);
    }
    differing[static_cast<size_t>(y)] = differ;
    incoming[static_cast<size_t>(y) + 1] = incoming[static_cast<size_t>(y)] + differ - glyphs;
    any |= differ > 0;
  }
  if (!any) return false;
  auto matches = [&](int y, int from) {
    return wantedHash[static_cast<size_t>(y)] == shownHash[static_cast<size_t>(from)] &&
           std::equal(wantedRow(y), wantedRow(y) + columns, shownRow(from));
  };
  int bestGain = 0;
  for (int by = 1 - rows; by < rows; ++by) {
    if (by == 0) continue;
    int lo = std::max(0, by), hi = std::min(rows - 1, rows - 1 + by);
    // The best block of rows y (they show row y - by now) by Kadane's scan.
    int run = 0, start = lo;
    for (int y = lo; y <= hi; ++y) {
      bool match = matches(y, y - by);
      int value = match ? differing[static_cast<size_t>(y)] : -kBridgePenalty;
      if (run <= 0) {
        run = value;
        start = y;
      } else {
        run += value;
      }
      if (!match || run <= 0) continue;
      RowShift candidate;
      candidate.by = by;
      candidate.top = by > 0 ? start - by : start;
      candidate.bottom = by > 0 ? y : y - by;
      int in = by > 0 ? start - by : y + 1;  // the first row that comes in
      int gain = run + incoming[static_cast<size_t>(in + std::abs(by))] - incoming[static_cast<size_t>(in)] -
                 kShiftOverhead;
      if (gain > bestGain) {
        bestGain = gain;
        shift = candidate;
      }
    }
  }
  return bestGain > 0;
}

int IncomingBackground(const ScreenCell* wanted, const RowShift& shift, const TerminalPen& pen) {
  int first = shift.by > 0 ? shift.top : shift.bottom + shift.by + 1;
  int count[16] = {};
  for (int y = first; y < first + std::abs(shift.by); ++y) {
    for (int x = 0; x < kScreenColumns; ++x) {
      ScreenCell cell = wanted[y * kScreenColumns + x];
      if (IsBlankCell(cell)) ++count[CellBackground(cell)];
    }
  }
  int best = pen.attribute >= 0 ? pen.attribute >> 4 : 0;
  for (int b = 0; b < 16; ++b) {
    if (count[b] > count[best]) best = b;
  }
  return best;
}

void ApplyRowShift(TerminalScreen& screen, const RowShift& shift, int background, int terminalRows,
                   std::string& out) {
  TerminalPen& pen = screen.pen;
  if (background < 0) {
    out += "\x1B[0m";
    pen.attribute = -1;
  } else if (pen.attribute < 0 || pen.attribute >> 4 != background) {
    int to = pen.attribute >= 0 ? (pen.attribute & 0x0F) | background << 4 : background << 4 | 0x07;
    out += ColourChange(pen.attribute, to);
    pen.attribute = to;
  }
  int n = std::abs(shift.by);
  std::string insert = Csi(n, 'L'), remove = Csi(n, 'M');
  // In a scroll region of these rows: the region homes the cursor, and so
  // does its reset. Rows down to the terminal's last one need no region.
  std::string inRegion;
  TerminalPen regionPen = pen;
  bool region = shift.bottom < terminalRows - 1;
  if (region) {
    inRegion = "\x1B[";
    if (shift.top > 0) inRegion += std::to_string(shift.top + 1);
    inRegion += ";" + std::to_string(shift.bottom + 1) + "r";
    regionPen.column = regionPen.row = 0;
  }
  inRegion += CursorMove(regionPen.column, regionPen.row, 0, shift.top) + (shift.by > 0 ? insert : remove);
  regionPen.column = 0;
  regionPen.row = shift.top;
  if (region) {
    inRegion += "\x1B[r";
    regionPen.row = 0;
  }
  // Without a region: the rows that leave the block are deleted (the rows
  // below move up, blanks come in at the terminal's bottom) and as many are
  // inserted where rows come in (the rows below move back, those blanks
  // leave). The rows below the block end up where they were.
  std::string paired;
  TerminalPen pairedPen = pen;
  if (region) {
    int first = shift.by > 0 ? shift.bottom - n + 1 : shift.top;
    int second = shift.by > 0 ? shift.top : shift.bottom - n + 1;
    paired = CursorMove(pen.column, pen.row, 0, first) + remove + CursorMove(0, first, 0, second) + insert;
    pairedPen.column = 0;
    pairedPen.row = second;
  }
  if (region && paired.size() <= inRegion.size()) {
    out += paired;
    pen.column = pairedPen.column;
    pen.row = pairedPen.row;
  } else {
    out += inRegion;
    pen.column = regionPen.column;
    pen.row = regionPen.row;
  }
  auto row = [&](int y) { return screen.cells.begin() + y * kScreenColumns; };
  ScreenCell blank = background < 0 ? kUnknownCell : BlankCell(background);
  if (shift.by > 0) {
    for (int y = shift.bottom; y >= shift.top + n; --y) std::copy_n(row(y - n), kScreenColumns, row(y));
    std::fill(row(shift.top), row(shift.top + n), blank);
  } else {
    for (int y = shift.top; y <= shift.bottom - n; ++y) std::copy_n(row(y + n), kScreenColumns, row(y));
    std::fill(row(shift.bottom - n + 1), row(shift.bottom + 1), blank);
  }
}
