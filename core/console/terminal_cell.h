// Cells as the terminal shows them: a blank shows only its background, so
// the renderer keeps (and compares) every cell in a normal form in which a
// blank has no foreground and character 0 is the blank U+0020. A wide
// character in normal form is its lead followed by a continuation in the
// lead's colours; a half without its other half (one was written over,
// or the character does not fit at the row's end) is a blank.
#pragma once

#include "core/console/cell_text.h"
#include "core/console/console.h"

// No normal cell has character 0: this one stands for a cell in the
// terminal's own colours, or one the renderer knows nothing about; it
// equals no cell.
constexpr ScreenCell kUnknownCell = 0x00000000;

inline bool IsBlankCell(ScreenCell cell) {
  char32_t c = CellChar(cell);
  return c == 0x20 || c == 0x00;
}

inline int CellBackground(ScreenCell cell) {
  return CellAttr(cell) >> 4;
}

// A blank in background colour background (0-15).
inline ScreenCell BlankCell(int background) {
  return MakeCell(U' ', static_cast<uint8_t>(background << 4));
}

// Whether the cell shows the left half of a character two cells wide.
inline bool IsWideCell(ScreenCell cell) {
  return CellChar(cell) >= 0x300 && CellCharWidth(CellChar(cell)) == 2;
}

// The normal form of columns cells of a row (in and out may not overlap).
inline void NormalRow(const ScreenCell* in, int columns, ScreenCell* out) {
  for (int x = 0; x < columns; ++x) {
    ScreenCell cell = in[x];
    if (IsBlankCell(cell)) {
      out[x] = BlankCell(CellBackground(cell));
    } else if (IsContinuationCell(cell)) {
      // A continuation whose lead is there was written with it.
      out[x] = BlankCell(CellBackground(cell));
    } else if (IsWideCell(cell)) {
      if (x + 1 < columns && IsContinuationCell(in[x + 1])) {
        out[x] = cell;
        out[x + 1] = MakeCell(kCellContinuation, CellAttr(cell));
        ++x;
      } else {
        out[x] = BlankCell(CellBackground(cell));
      }
    } else {
      out[x] = cell;
    }
  }
}
