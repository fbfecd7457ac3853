#include "core/console/terminal_row_painter.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "core/console/cp437.h"
#include "core/console/terminal_cell.h"
#include "core/console/terminal_output.h"
#include "core/console/terminal_charset.h"
#include "core/console/terminal_sequences.h"

namespace {

// From this many blanks on, erasing them (and jumping past) beats sending them.
constexpr int kEraseRun = 11;

// A cell the terminal shows that sending again in the colours attribute
// leaves as it is.
bool Resendable(ScreenCell cell, int attribute) {
  if (attribute < 0 || cell == kUnknownCell || IsContinuationCell(cell)) return false;
  return IsBlankCell(cell) ? CellBackground(cell) == attribute >> 4 : CellAttr(cell) == attribute;
}

// A character in a terminal's own set of one byte a character, kept per
// character: a glyph of code page 437 as the set shows it (its line drawing
// included), anything else as the set's byte or '?'. A wide character takes
// a blank after it, as its two cells have room for.
const std::string& EncodedCharacter(const TerminalCharset& charset, char32_t c) {
  struct Cache {
    const TerminalCharset* charset = nullptr;
    std::unordered_map<char32_t, std::string> bytes;
  };
  thread_local Cache cache;
  if (cache.charset != &charset) {
    cache.charset = &charset;
    cache.bytes.clear();
  }
  auto found = cache.bytes.find(c);
  if (found != cache.bytes.end()) return found->second;
  std::string bytes;
  char32_t base = CellBaseChar(c);
  int glyph = c < 0x20 ? static_cast<int>(c) : Cp437FromUnicode(base, Cp437Use::GLYPHS);
  if (c == 0) {
    bytes = " ";
  } else if (glyph >= 0) {
    bytes = charset.glyphs[static_cast<size_t>(glyph)];
  } else {
    bytes = charset.Encode(base);
  }
  if (CellCharWidth(c) == 2) bytes += ' ';
  return cache.bytes.emplace(c, std::move(bytes)).first->second;
}

// What the terminal is sent for a cell: never its continuation.
void AppendGlyph(std::string& out, ScreenCell cell) {
  char32_t c = CellChar(cell);
  const TerminalCharset* charset = CurrentTerminalOutput().charset;
  if (charset && !charset->utf8) {
    if (!IsContinuationCell(cell)) out.append(EncodedCharacter(*charset, c));
    return;
  }
  if (c > 0x20 && c < 0x7F) {
    out.push_back(static_cast<char>(c));
    return;
  }
  AppendCellUtf8(out, c);
}

// Cells of the terminal's row a cell takes.
int CellsOf(ScreenCell cell) { return IsWideCell(cell) ? 2 : 1; }

class RowPainter {
 public:
  RowPainter(TerminalPen& pen, ScreenCell* shown, const ScreenCell* wanted, int y,
             const RowPaintLimits& limits, std::string& out, PenWatch* watch)
      : pen_(pen),
        shown_(shown),
        wanted_(wanted),
        y_(y),
        limits_(limits),
        out_(out),
        watch_(watch) {}

  void Paint() {
    const int width = limits_.columns;
    if (std::memcmp(wanted_, shown_, sizeof(ScreenCell) * static_cast<size_t>(width)) == 0) return;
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
      // The right half of a wide character goes out with its left.
      if (IsContinuationCell(wanted_[x]) && x > 0) {
        Put(x - 1);
        continue;
      }
      if (x >= tail) {
        PaintTail(x, tail);
        return;
      }
      if (IsBlankCell(wanted_[x])) {
        int end = x;
        while (end < tail && wanted_[end] == wanted_[x]) ++end;
        int last = end - 1;
        while (wanted_[last] == shown_[last]) --last;
        if (last - x + 1 >= kEraseRun && CurrentTerminalOutput().backgroundErase) {
          EraseCells(x, last - x + 1);
          x = last;
          continue;
        }
      }
      x = Put(x) - 1;
      // The glyphs that follow in the same colours go straight out.
      while (x + 1 < tail && pen_.column == x + 1 && wanted_[x + 1] != shown_[x + 1] &&
             !IsBlankCell(wanted_[x + 1]) && CellAttr(wanted_[x + 1]) == pen_.attribute) {
        x = Emit(x + 1) - 1;
      }
    }
  }

  void PutFrom(int x) {
    while (x < limits_.columns) {
      if (wanted_[x] != shown_[x])
        x = Put(x);
      else
        ++x;
    }
  }

  void EraseToEnd(int x) {
    MoveTo(x);
    BlankColours(CellBackground(wanted_[x]), limits_.columns);
    Overwritten(x, limits_.columns);
    AppendCsi(out_, limits_.eraseToEnd ? 1 : limits_.columns - x, limits_.eraseToEnd ? 'K' : 'X');
    std::fill(shown_ + x, shown_ + limits_.columns, wanted_[x]);
  }

 private:
  // The changed cells from x on all lie in the row's trailing blanks:
  // erase to the end of the row or send them, whichever is shorter.
  void PaintTail(int x, int tail) {
    int from = pen_.row == y_ && pen_.column >= tail && pen_.column <= x ? pen_.column : x;
    thread_local std::string out;
    auto trial = [&](bool erase) {
      TerminalPen pen = pen_;
      ScreenCell shown[kScreenColumns];
      std::copy(shown_, shown_ + limits_.columns, shown);
      out.clear();
      RowPainter painter(pen, shown, wanted_, y_, limits_, out, nullptr);
      if (erase)
        painter.EraseToEnd(from);
      else
        painter.PutFrom(x);
      return out.size();
    };
    if (CurrentTerminalOutput().backgroundErase && trial(true) < trial(false))
      EraseToEnd(from);
    else
      PutFrom(x);
  }

  void Noticed() {
    if (watch_ && pen_.row == watch_->row && pen_.column == watch_->column) {
      watch_->offset = out_.size();
      watch_->attribute = pen_.attribute;
    }
  }

  void MoveTo(int x) {
    if (pen_.row == y_ && pen_.column == x) return;
    int move = CursorMoveLength(pen_.column, pen_.row, x, y_);
    if (pen_.row == y_ && pen_.column >= 0 && pen_.column < x && x - pen_.column <= move) {
      size_t mark = out_.size();
      bool usable = true;
      for (int gx = pen_.column; gx < x && usable; gx += CellsOf(shown_[gx])) {
        usable = Resendable(shown_[gx], pen_.attribute) && gx + CellsOf(shown_[gx]) <= x;
        AppendGlyph(out_, shown_[gx]);
      }
      if (!usable || out_.size() - mark > static_cast<size_t>(move)) {
        out_.resize(mark);
        AppendCursorMove(out_, pen_.column, pen_.row, x, y_);
      }
    } else {
      AppendCursorMove(out_, pen_.column, pen_.row, x, y_);
    }
    pen_.column = x;
    pen_.row = y_;
    Noticed();
  }

  void SetColours(int attribute) {
    if (attribute == pen_.attribute) return;
    AppendColourChange(out_, pen_.attribute, attribute);
    pen_.attribute = attribute;
  }

  // Colours for a blank in background before cell next: only the background
  // matters, but the foreground the next changed glyph needs may come along.
  void BlankColours(int background, int next) {
    if (pen_.attribute >= 0 && pen_.attribute >> 4 == background) return;
    int to =
        pen_.attribute >= 0 ? (pen_.attribute & 0x0F) | background << 4 : background << 4 | 0x07;
    for (; next < limits_.columns; ++next) {
      ScreenCell cell = wanted_[next];
      if (cell == shown_[next] || IsBlankCell(cell)) continue;
      if (CellBackground(cell) == background) to = CellAttr(cell);
      break;
    }
    SetColours(to);
  }

  // Sends cell x with its colours; returns the column after it.
  int Put(int x) {
    MoveTo(x);
    ScreenCell cell = wanted_[x];
    if (IsBlankCell(cell))
      BlankColours(CellBackground(cell), x + 1);
    else
      SetColours(CellAttr(cell));
    return Emit(x);
  }

  // Sends cell x (a wide character's two cells) where the pen stands, in
  // the colours in force; returns the column after it.
  int Emit(int x) {
    ScreenCell cell = wanted_[x];
    int end = x + CellsOf(cell);
    AppendGlyph(out_, cell);
    Overwritten(x, end);
    for (int k = x; k < end; ++k) shown_[k] = wanted_[k];
    // Autowrap is off: at the terminal's last column the cursor stays put.
    pen_.column = end < limits_.terminalColumns ? end : -1;
    Noticed();
    return end;
  }

  // Cells from x to end are about to be written over: a wide character
  // the terminal shows half of in them loses its other half too.
  void Overwritten(int x, int end) {
    if (x > 0 && IsContinuationCell(shown_[x])) shown_[x - 1] = kUnknownCell;
    if (end < limits_.columns && IsWideCell(shown_[end - 1])) shown_[end] = kUnknownCell;
  }

  // Erase characters: n blanks from x, the cursor stays.
  void EraseCells(int x, int n) {
    MoveTo(x);
    BlankColours(CellBackground(wanted_[x]), x + n);
    Overwritten(x, x + n);
    AppendCsi(out_, n, 'X');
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

namespace {

// Runs this short in other colours than the row's main ones (the hot
// letters of a menu bar) may go out after the row, drawn over it.
constexpr int kIslandLength = 2;

// flat: wanted with those short runs in the row's main colours; false when
// there are fewer than two of them.
bool Flatten(const ScreenCell* shown, const ScreenCell* wanted, int columns, ScreenCell* flat) {
  // The main colours: those of most changed glyphs; two runs in others
  // take two glyphs at least.
  uint8_t count[256] = {};
  int main = -1, changed = 0;
  for (int x = 0; x < columns; ++x) {
    if (wanted[x] == shown[x] || IsBlankCell(wanted[x])) continue;
    int attribute = CellAttr(wanted[x]);
    ++changed;
    if (++count[attribute] > (main < 0 ? 0 : count[main])) main = attribute;
  }
  if (main < 0 || changed - count[main] < 2) return false;
  std::copy(wanted, wanted + columns, flat);
  int islands = 0;
  for (int x = 0; x < columns;) {
    int attribute = CellAttr(wanted[x]);
    if (IsBlankCell(wanted[x]) || attribute == main || wanted[x] == shown[x]) {
      ++x;
      continue;
    }
    int end = x + 1;
    while (end < columns && CellAttr(wanted[end]) == attribute && !IsBlankCell(wanted[end]) &&
           wanted[end] != shown[end]) {
      ++end;
    }
    if (end - x <= kIslandLength) {
      for (int k = x; k < end; ++k)
        flat[k] = WithCellAttr(wanted[k], static_cast<uint8_t>(main));
      ++islands;
    }
    x = end;
  }
  return islands >= 2;
}

}  // namespace

void PaintRow(TerminalPen& pen, ScreenCell* shown, const ScreenCell* wanted, int y,
              const RowPaintLimits& limits, std::string& out, PenWatch* watch) {
  if (std::memcmp(wanted, shown, sizeof(ScreenCell) * static_cast<size_t>(limits.columns)) == 0)
    return;
  ScreenCell flat[kScreenColumns];
  if (!Flatten(shown, wanted, limits.columns, flat)) {
    RowPainter(pen, shown, wanted, y, limits, out, watch).Paint();
    return;
  }
  // In one pass, or in the main colours first and the short runs after.
  thread_local std::string trial;
  ScreenCell copy[kScreenColumns];
  TerminalPen plainPen = pen;
  std::copy(shown, shown + limits.columns, copy);
  trial.clear();
  RowPainter(plainPen, copy, wanted, y, limits, trial, nullptr).Paint();
  size_t plain = trial.size();
  TerminalPen layeredPen = pen;
  std::copy(shown, shown + limits.columns, copy);
  trial.clear();
  RowPainter(layeredPen, copy, flat, y, limits, trial, nullptr).Paint();
  RowPainter(layeredPen, copy, wanted, y, limits, trial, nullptr).Paint();
  if (trial.size() < plain) RowPainter(pen, shown, flat, y, limits, out, watch).Paint();
  RowPainter(pen, shown, wanted, y, limits, out, watch).Paint();
}

bool ResendCells(TerminalPen& pen, const ScreenCell* shown, int column, std::string& out) {
  if (pen.column < 0 || pen.column > column) return false;
  for (int x = pen.column; x < column; x += CellsOf(shown[x])) {
    if (!Resendable(shown[x], pen.attribute) || x + CellsOf(shown[x]) > column) return false;
  }
  for (int x = pen.column; x < column; x += CellsOf(shown[x])) AppendGlyph(out, shown[x]);
  pen.column = column;
  return true;
}
