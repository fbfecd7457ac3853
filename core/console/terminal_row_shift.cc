#include "core/console/terminal_row_shift.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/console/terminal_cell.h"
#include "core/console/terminal_sequences.h"

namespace {

// A row inside a block that is not the row moved there costs about as much
// either way; this keeps blocks from spanning far for little.
constexpr int kBridgePenalty = 4;
// What the region, the move and the reset cost, in cells' worth of bytes.
constexpr int kShiftOverhead = 16;

uint64_t RowHash(const ScreenCell* row, int columns) {
  uint64_t h = static_cast<uint64_t>(columns);
  int x = 0;
  constexpr int kPerWord = static_cast<int>(sizeof(uint64_t) / sizeof(ScreenCell));
  for (; x + kPerWord <= columns; x += kPerWord) {
    uint64_t word;
    std::memcpy(&word, row + x, sizeof word);
    h = (h ^ word) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  for (; x < columns; ++x) h = (h ^ row[x]) * 0x9E3779B97F4A7C15ull;
  return h;
}

}  // namespace

RowShiftFinder::RowShiftFinder(const ScreenCell* wanted, int rows, int columns)
    : wanted_(wanted), rows_(rows), columns_(columns), tails_(static_cast<size_t>(rows), -1) {}

int RowShiftFinder::Tail(int y) {
  int& tail = tails_[static_cast<size_t>(y)];
  if (tail < 0) {
    const ScreenCell* w = wanted_ + y * kScreenColumns;
    tail = columns_;
    if (IsBlankCell(w[columns_ - 1])) {
      tail = columns_ - 1;
      while (tail > 0 && w[tail - 1] == w[columns_ - 1]) --tail;
    }
  }
  return tail;
}

bool RowShiftFinder::Find(const ScreenCell* shown, RowShift& shift) {
  const int rows = rows_, columns = columns_;
  auto wantedRow = [&](int y) { return wanted_ + y * kScreenColumns; };
  auto shownRow = [&](int y) { return shown + y * kScreenColumns; };
  auto at = [](int y) { return static_cast<size_t>(y); };
  std::vector<int> differing(at(rows));
  int rowsDiffering = 0;
  for (int y = 0; y < rows; ++y) {
    const ScreenCell* w = wantedRow(y);
    const ScreenCell* s = shownRow(y);
    if (std::memcmp(w, s, sizeof(ScreenCell) * static_cast<size_t>(columns)) == 0) continue;
    // About the bytes painting the row takes: its changed cells up to the
    // blanks that end it, and an erase for those.
    int tail = Tail(y), cost = 0;
    bool tailDiffers = false;
    for (int x = 0; x < tail; ++x) cost += w[x] != s[x];
    for (int x = tail; x < columns; ++x) tailDiffers |= w[x] != s[x];
    differing[at(y)] = cost + (tailDiffers ? 3 : 0);
    ++rowsDiffering;
  }
  // A move changes two rows at least; with one row to paint it only costs.
  if (rowsDiffering < 2) return false;
  // Nothing to move unless a changed row is wanted that shows elsewhere.
  bool shownElsewhere = false;
  for (int y = 0; y < rows && !shownElsewhere; ++y) {
    if (!differing[at(y)]) continue;
    for (int from = 0; from < rows && !shownElsewhere; ++from) {
      shownElsewhere = from != y && wantedRow(y)[0] == shownRow(from)[0] &&
                       std::equal(wantedRow(y), wantedRow(y) + columns, shownRow(from));
    }
  }
  if (!shownElsewhere) return false;
  if (!hashed_) {
    hashed_ = true;
    wantedHash_.resize(at(rows));
    glyphs_.resize(at(rows));
    for (int y = 0; y < rows; ++y) {
      wantedHash_[at(y)] = RowHash(wantedRow(y), columns);
      int glyphs = 0;
      for (int x = 0; x < columns; ++x) glyphs += !IsBlankCell(wantedRow(y)[x]);
      glyphs_[at(y)] = glyphs;
    }
  }
  std::vector<uint64_t> shownHash(at(rows));
  // incoming[y]: sum over the rows before y of what turning each into a
  // blank row saves (its cost now less the glyphs it needs then).
  std::vector<int> incoming(at(rows) + 1);
  for (int y = 0; y < rows; ++y) {
    shownHash[at(y)] = differing[at(y)] ? RowHash(shownRow(y), columns) : wantedHash_[at(y)];
    incoming[at(y) + 1] = incoming[at(y)] + differing[at(y)] - glyphs_[at(y)];
  }
  auto matches = [&](int y, int from) {
    return wantedHash_[at(y)] == shownHash[at(from)] &&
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
      int value = match ? differing[at(y)] : -kBridgePenalty;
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
      int gain = run + incoming[at(in + std::abs(by))] - incoming[at(in)] - kShiftOverhead;
      if (gain > bestGain) {
        bestGain = gain;
        candidate.saving = gain;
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
    AppendColourChange(out, pen.attribute, to);
    pen.attribute = to;
  }
  int n = std::abs(shift.by);
  std::string insert, remove;
  AppendCsi(insert, n, 'L');
  AppendCsi(remove, n, 'M');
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
  AppendCursorMove(inRegion, regionPen.column, regionPen.row, 0, shift.top);
  inRegion += shift.by > 0 ? insert : remove;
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
    AppendCursorMove(paired, pen.column, pen.row, 0, first);
    paired += remove;
    AppendCursorMove(paired, 0, first, 0, second);
    paired += insert;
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
    for (int y = shift.bottom; y >= shift.top + n; --y)
      std::copy_n(row(y - n), kScreenColumns, row(y));
    std::fill(row(shift.top), row(shift.top + n), blank);
  } else {
    for (int y = shift.top; y <= shift.bottom - n; ++y)
      std::copy_n(row(y + n), kScreenColumns, row(y));
    std::fill(row(shift.bottom - n + 1), row(shift.bottom + 1), blank);
  }
}
