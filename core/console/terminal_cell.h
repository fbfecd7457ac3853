// Cells as the terminal shows them: a blank shows only its background, so
// the renderer keeps (and compares) every cell in a normal form in which a
// blank has no foreground and glyph 0x00 is the blank 0x20.
#pragma once

#include "core/console/console.h"

// No normal cell has glyph 0x00: this one stands for a cell in the terminal's
// own colours, or one the renderer knows nothing about; it equals no cell.
constexpr ScreenCell kUnknownCell = 0x0000;

inline bool IsBlankCell(ScreenCell cell) {
  uint8_t glyph = cell & 0xFF;
  return glyph == 0x20 || glyph == 0x00;
}

inline ScreenCell NormalCell(ScreenCell cell) {
  return IsBlankCell(cell) ? static_cast<ScreenCell>((cell & 0xF000) | 0x20) : cell;
}

// A blank in background colour background (0-15).
inline ScreenCell BlankCell(int background) {
  return static_cast<ScreenCell>(background << 12 | 0x20);
}

inline int CellBackground(ScreenCell cell) {
  return cell >> 12;
}
