// A terminal screen driven by the bytes the renderer sends: enough of xterm
// (with back-colour erase and autowrap off) to tell whether those bytes leave
// exactly the editor's cells on the screen. It is strict: a raw control byte,
// a sequence the renderer has no business sending, a malformed one, a scroll
// region of one row or a restore without a save is an error, so that a
// renderer cannot lean on what some terminals happen to do.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/console/console.h"

struct ModelCell {
  char32_t glyph = U' ';
  int foreground = -1;  // SGR code (30-37, 90-97); -1 the terminal's default
  int background = -1;  // SGR code (40-47, 100-107); -1 the terminal's default
  std::u32string marks;       // zero-width characters printed after the glyph
  bool continuation = false;  // the right half of the wide glyph to the left
};

class TerminalModel {
 public:
  TerminalModel(int columns, int rows);

  void Feed(std::string_view bytes);
  // Without background-colour erase (GNU screen, tmux), erased and
  // scrolled-in cells take the terminal's default colours.
  void SetBackgroundErase(bool erase) { backgroundErase_ = erase; }

  const ModelCell& Cell(int x, int y) const {
    return cells_[static_cast<size_t>(y * columns_ + x)];
  }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int Column() const { return column_; }
  int Row() const { return row_; }
  bool CursorVisible() const { return cursorVisible_; }
  // The first thing the model refused, or empty.
  const std::string& Error() const { return error_; }
  // What the screen shows, one line per row, for failure messages.
  std::string Dump() const;

 private:
  struct Pen {
    int column = 0, row = 0;
    int foreground = -1, background = -1;
  };

  void Fail(const std::string& what);
  void Print(char32_t glyph);
  void Csi(std::string_view parameters, char intermediate, char final);
  void Sgr(const std::vector<int>& codes);
  void EraseCells(int y, int from, int to);
  // A cell written or erased: the other half of a wide glyph it held half
  // of becomes a blank, as xterm does.
  void Break(int x, int y);
  void ScrollUp(int top, int bottom, int count);
  void ScrollDown(int top, int bottom, int count);
  void Index();
  void ReverseIndex();

  int columns_, rows_;
  std::vector<ModelCell> cells_;
  int column_ = 0, row_ = 0;
  int printedAt_ = -1;  // the column of the glyph printed last, -1 after anything else
  int foreground_ = -1, background_ = -1;
  int top_ = 0, bottom_;
  bool cursorVisible_ = true;
  bool backgroundErase_ = true;
  bool saved_ = false;
  Pen savedPen_;
  std::string pending_;  // an unfinished sequence or UTF-8 character
  std::string error_;
};

// A cell as the PC's screen memory held it, attribute << 8 | code page
// 437 byte: the byte's glyph in that attribute (byte 0 an empty cell).
ScreenCell PcCell(uint16_t pc);

// True when the model shows the cells (80 x rows, characters and PC
// attributes): each character (a wide one in two cells, a half without
// its other half as a blank), its colours (only the background for a
// blank), and the terminal's default blank beyond column 80 and row rows.
bool ModelShows(const TerminalModel& model, const ScreenCell* cells, int rows, std::string& why);
