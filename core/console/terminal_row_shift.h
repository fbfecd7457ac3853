// Block moves of rows. When rows the terminal shows are wanted again some
// rows higher or lower (a line inserted or deleted, a page scrolled), a
// scroll region and insert or delete lines move them there in a few bytes,
// and only the rows that come in need painting.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/console/terminal_row_painter.h"
#include "core/console/terminal_screen.h"

struct RowShift {
  int top = 0, bottom = 0;  // the rows that take part
  // > 0: they move down by, blank rows come in at the top; < 0: up, in at the bottom.
  int by = 0;
  int saving = 0;  // what it saves, as estimated: about the bytes, less its own
};

// Finds block moves that turn what the terminal shows into the wanted rows
// (rows x 80 cells in normal form, columns of them compared).
class RowShiftFinder {
 public:
  RowShiftFinder(const ScreenCell* wanted, int rows, int columns);
  // The block move that looks most worthwhile for shown; false when none
  // looks worth its bytes.
  bool Find(const ScreenCell* shown, RowShift& shift);

 private:
  int Tail(int y);

  const ScreenCell* wanted_;
  int rows_, columns_;
  bool hashed_ = false;     // the wanted rows' hashes and glyph counts, made on first need
  std::vector<int> tails_;  // where the blanks that end each wanted row start; -1 not yet known
  std::vector<uint64_t> wantedHash_;
  std::vector<int> glyphs_;
};

// The background (0-15) for the rows that come in, chosen for wanted: the
// one most of their blanks have.
int IncomingBackground(const ScreenCell* wanted, const RowShift& shift, const TerminalPen& pen);

// Sends shift and records it in screen. The rows that come in are blanks in
// background, or in the terminal's own colours for background -1.
void ApplyRowShift(TerminalScreen& screen, const RowShift& shift, int background, int terminalRows,
                   std::string& out);
