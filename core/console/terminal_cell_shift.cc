#include "core/console/terminal_cell_shift.h"

#include <cstring>

#include "core/console/terminal_cell.h"
#include "core/console/terminal_output.h"
#include "core/console/terminal_sequences.h"

namespace {

// The widest shift tried: a word pasted or deleted at once.
constexpr int kMostCells = 16;
// A shift must bring this many more cells into place than none does before
// it is worth a trial.
constexpr int kLeastGain = 3;

struct CellShift {
  int column = 0;  // where cells come in (insert) or go (delete)
  int by = 0;      // > 0: inserted, < 0: deleted
};

// Moves the cells of shown as the terminal does for shift, the pen at the
// shift's column.
void Apply(TerminalPen& pen, ScreenCell* shown, const CellShift& shift, int y, int width,
           std::string& out, PenWatch* watch) {
  if (pen.row != y || pen.column != shift.column) {
    AppendCursorMove(out, pen.column, pen.row, shift.column, y);
    pen.column = shift.column;
    pen.row = y;
  }
  if (watch && watch->row == y && watch->column == shift.column) {
    watch->offset = out.size();
    watch->attribute = pen.attribute;
  }
  int k = shift.by > 0 ? shift.by : -shift.by;
  AppendCsi(out, k, shift.by > 0 ? '@' : 'P');
  // Without background-colour erase the cells come in the terminal's own colours.
  bool erase = CurrentTerminalOutput().backgroundErase;
  ScreenCell incoming = pen.attribute >= 0 && erase ? BlankCell(pen.attribute >> 4) : kUnknownCell;
  size_t kept = static_cast<size_t>(width - shift.column - k);
  ScreenCell* at = shown + shift.column;
  if (shift.by > 0) {
    std::memmove(at + k, at, kept * sizeof(ScreenCell));
    std::fill(at, at + k, incoming);
  } else {
    std::memmove(at, at + k, kept * sizeof(ScreenCell));
    std::fill(shown + width - k, shown + width, incoming);
  }
  // A wide character the shift split (or pushed half off the row) shows
  // in no way one can tell.
  for (int x = 0; x < width; ++x) {
    bool lead = IsWideCell(shown[x]);
    bool whole = lead && x + 1 < width && IsContinuationCell(shown[x + 1]);
    if (lead && !whole) shown[x] = kUnknownCell;
    if (whole) ++x;
    else if (IsContinuationCell(shown[x])) shown[x] = kUnknownCell;
  }
}

// The bytes PaintRow would send for the row, on copies, after shift when
// it is given.
size_t Cost(const TerminalPen& pen, const ScreenCell* shown, const ScreenCell* wanted, int y,
            const RowPaintLimits& limits, const CellShift* shift) {
  TerminalPen trialPen = pen;
  ScreenCell row[kScreenColumns];
  std::memcpy(row, shown, sizeof row);
  thread_local std::string out;
  out.clear();
  if (shift) Apply(trialPen, row, *shift, y, limits.columns, out, nullptr);
  PaintRow(trialPen, row, wanted, y, limits, out, nullptr);
  return out.size();
}

}  // namespace

void ShiftCells(TerminalPen& pen, ScreenCell* shown, const ScreenCell* wanted, int y,
                const RowPaintLimits& limits, std::string& out, PenWatch* watch) {
  const int width = limits.columns;
  if (limits.terminalColumns > kScreenColumns) return;
  int first = 0;
  while (first < width && shown[first] == wanted[first]) ++first;
  if (first == width) return;
  int last = width - 1;
  while (shown[last] == wanted[last]) --last;

  // The cells in place from first to the row's end, without a shift and
  // with each one tried.
  auto inPlace = [&](int by) {
    int count = 0;
    for (int x = first; x < width; ++x) {
      int from = x - by;
      if (from >= first && from < width && shown[from] == wanted[x]) ++count;
    }
    return count;
  };
  int none = inPlace(0);
  CellShift best;
  int bestCount = none + kLeastGain - 1;
  int most = std::min(kMostCells, last - first + 1);
  for (int k = 1; k <= most; ++k) {
    for (int by : {k, -k}) {
      int count = inPlace(by);
      if (count > bestCount) {
        bestCount = count;
        best = {first, by};
      }
    }
  }
  if (best.by == 0) return;
  if (Cost(pen, shown, wanted, y, limits, &best) >= Cost(pen, shown, wanted, y, limits, nullptr)) {
    return;
  }
  Apply(pen, shown, best, y, width, out, watch);
}
