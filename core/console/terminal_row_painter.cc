#include "core/console/terminal_row_painter.h"

#include <algorithm>

#include "core/console/cp437.h"
#include "core/console/terminal_cell.h"
#include "core/console/terminal_sequences.h"

namespace {

// From this many blanks on, erasing them (and jumping past) beats sending them.
constexpr int kEraseRun = 11;

class RowPainter {
 public:
  RowPainter(TerminalPen& pen, ScreenCell* shown, const ScreenCell* wanted, int y, const RowPaintLimits& limits,
             std::string& out, PenWatch* watch)
      : pen_(pen), shown_(shown), wanted_(wanted), y_(y), limits_(limits), out_(out), watch_(watch) {}

  void Paint() {
    const int width = limits_.columns;
    int x = 0;
    while (x < width && wanted_[x] == shown_[x]) ++x;
    if (x == width) return;
    // The blanks of one background that end the row.
    int tail = width;
    if (IsBlankCell(wanted_[width - 1])) {
      tail = width - 1;
      while (tail > 0 && wanted_[tail - 1] == wanted_[width - 1]) --tail;
    }
    for (; x < width; ++x) {
      if (wanted_[x] == shown_[x]) continue;
      if (x >= tail) {
        PaintTail(x, tail);
        return;
      }
      if (IsBlankCell(wanted_[x])) {
        int end = x;
        while (end < tail && wanted_[end] == wanted_[x]) ++end;
        int last = end - 1;
        while (wanted_[last] == shown_[last]) --last;
        if (last - x + 1 >= kEraseRun) {
          EraseCells(x, last - x + 1);
          x = last;
          continue;
        }
      }
      Put(x);
    }
  }

  void PutFrom(int x) {
    for (; x < limits_.columns; ++x) {
      if (wanted_[x] != shown_[x]) Put(x);
    }
  }

  void EraseToEnd(int x) {
    MoveTo(x);
    BlankColours(CellBackground(wanted_[x]), limits_.columns);
    out_ += limits_.eraseToEnd ? Csi(1, 'K') : Csi(limits_.columns - x, 'X');
    std::fill(shown_ + x, shown_ + limits_.columns, wanted_[x]);
  }

 private:
  // The changed cells from x on all lie in the row's trailing blanks:
  // erase to the end of the row or send them, whichever is shorter.
  void PaintTail(int x, int tail) {
    int from = pen_.row == y_ && pen_.column >= tail && pen_.column <= x ? pen_.column : x;
    auto trial = [&](bool erase) {
      TerminalPen pen = pen_;
      ScreenCell shown[kScreenColumns];
      std::copy(shown_, shown_ + limits_.columns, shown);
      std::string out;
      RowPainter painter(pen, shown, wanted_, y_, limits_, out, nullptr);
      if (erase) painter.EraseToEnd(from);
      else painter.PutFrom(x);
      return out.size();
    };
    if (trial(true) < trial(false)) EraseToEnd(from);
    else PutFrom(x);
  }

  void Noticed() {
    if (watch_ && pen_.row == watch_->row && pen_.column == watch_->column) {
      watch_->offset = out_.size();
      watch_->attribute = pen_.attribute;
    }
  }

  // A cell the terminal shows that sending again in the colours in force
  // leaves as it is.
  bool Resendable(ScreenCell cell) const {
    if (pen_.attribute < 0 || cell == kUnknownCell) return false;
    return IsBlankCell(cell) ? CellBackground(cell) == pen_.attribute >> 4 : cell >> 8 == pen_.attribute;
  }

  void MoveTo(int x) {
    if (pen_.row == y_ && pen_.column == x) return;
    std::string move = CursorMove(pen_.column, pen_.row, x, y_);
    if (pen_.row == y_ && pen_.column >= 0 && pen_.column < x && static_cast<size_t>(x - pen_.column) <= move.size()) {
      std::string again;
      bool usable = true;
      for (int gx = pen_.column; gx < x && usable; ++gx) {
        usable = Resendable(shown_[gx]);
        again += Cp437ToUtf8(static_cast<uint8_t>(shown_[gx] & 0xFF));
      }
      if (usable && again.size() <= move.size()) move = again;
    }
    out_ += move;
    pen_.column = x;
    pen_.row = y_;
    Noticed();
  }

  void SetColours(int attribute) {
    out_ += ColourChange(pen_.attribute, attribute);
    pen_.attribute = attribute;
  }

  // Colours for a blank in background before cell next: only the background
  // matters, but the foreground the next changed glyph needs may come along.
  void BlankColours(int background, int next) {
    if (pen_.attribute >= 0 && pen_.attribute >> 4 == background) return;
    int to = pen_.attribute >= 0 ? (pen_.attribute & 0x0F) | background << 4 : background << 4 | 0x07;
    for (; next < limits_.columns; ++next) {
      ScreenCell cell = wanted_[next];
      if (cell == shown_[next] || IsBlankCell(cell)) continue;
      if (CellBackground(cell) == background) to = cell >> 8;
      break;
    }
    SetColours(to);
  }

  void Put(int x) {
    MoveTo(x);
    ScreenCell cell = wanted_[x];
    if (IsBlankCell(cell)) BlankColours(CellBackground(cell), x + 1);
    else SetColours(cell >> 8);
    out_ += Cp437ToUtf8(static_cast<uint8_t>(cell & 0xFF));
    shown_[x] = cell;
    // Autowrap is off: at the terminal's last column the cursor stays put.
    pen_.column = x + 1 < limits_.terminalColumns ? x + 1 : -1;
    Noticed();
  }

  // Erase characters: n blanks from x, the cursor stays.
  void EraseCells(int x, int n) {
    MoveTo(x);
    BlankColours(CellBackground(wanted_[x]), x + n);
    out_ += Csi(n, 'X');
    std::fill(shown_ + x, shown_ + x + n, wanted_[x]);
  }

  TerminalPen& pen_;
  ScreenCell* shown_;
  const ScreenCell* wanted_;
  int y_;
  const RowPaintLimits& limits_;
  std::string& out_;
  PenWatch* watch_;
};

}  // namespace

void PaintRow(TerminalPen& pen, ScreenCell* shown, const ScreenCell* wanted, int y, const RowPaintLimits& limits,
              std::string& out, PenWatch* watch) {
  RowPainter(pen, shown, wanted, y, limits, out, watch).Paint();
}
