// One cell of the screen: a character and the PC attribute it shows in.
//
// The character is a Unicode code point; 0 is a blank that no one wrote
// (an empty cell, shown as a space). A character that takes two cells in
// a terminal (East Asian wide, emoji) stands in its left cell, the lead,
// and the cell to its right holds kCellContinuation. Values above U+10FFFF
// name an entry of the screen's cluster store: a grapheme cluster of
// several code points (a letter with combining marks, an emoji sequence)
// that shows in one cell, or two with a continuation after it.
#pragma once

#include <cstdint>

using ScreenCell = uint32_t;

constexpr char32_t kCellCharMask = 0xFFFFFF;
// The right half of a wide character.
constexpr char32_t kCellContinuation = 0xFFFFFF;
// The first value that names a cluster.
constexpr char32_t kCellClusterBase = 0x110000;

constexpr ScreenCell MakeCell(char32_t c, uint8_t attribute) {
  return static_cast<ScreenCell>(attribute) << 24 | (c & kCellCharMask);
}
constexpr char32_t CellChar(ScreenCell cell) { return cell & kCellCharMask; }
constexpr uint8_t CellAttr(ScreenCell cell) { return static_cast<uint8_t>(cell >> 24); }
constexpr ScreenCell WithCellAttr(ScreenCell cell, uint8_t attribute) {
  return MakeCell(CellChar(cell), attribute);
}
constexpr ScreenCell WithCellChar(ScreenCell cell, char32_t c) {
  return MakeCell(c, CellAttr(cell));
}
constexpr bool IsContinuationCell(ScreenCell cell) {
  return CellChar(cell) == kCellContinuation;
}
constexpr bool IsClusterChar(char32_t c) {
  return c >= kCellClusterBase && c != kCellContinuation;
}
