/*
 * Builds a frame from four corner characters, two horizontal runs and two vertical sides, all in
 * one colour.
 */
#include "ui/frame.h"

#include "core/console/console.h"
#include "ui/draw.h"

namespace {

constexpr uint8_t kDoubleCorners[4] = {0xC9, 0xBB, 0xC8, 0xBC};

}  // namespace

void DrawFrame(int x, int y, int width, int height, int dbl, uint16_t corners, int colour, int dx,
               int dy) {
  bool isDouble = dbl & 1;
  // The mask keeps the index within the 16 sets: corners 0x3000 picks set 3.
  const uint8_t* corner = isDouble ? kDoubleCorners : CornerSets[(corners >> 12) & 0xF];
  uint8_t horizontal = isDouble ? 0xCD : 0xC4;
  uint8_t vertical = isDouble ? 0xBA : 0xB3;
  int left = x + dx;
  int top = y + dy;
  // Right and bottom are inclusive: width 10 from column 5 ends at 14, leaving 8 cells between the
  // corners.
  int right = left + width - 1;
  int bottom = top + height - 1;
  ScreenPutChar(colour, corner[0], left, top);
  DrawRepeat(horizontal, width - 2, colour, left + 1, top);
  ScreenPutChar(colour, corner[1], right, top);
  for (int row = top + 1; row < bottom; ++row) {
    ScreenPutChar(colour, vertical, left, row);
    ScreenPutChar(colour, vertical, right, row);
  }
  ScreenPutChar(colour, corner[2], left, bottom);
  DrawRepeat(horizontal, width - 2, colour, left + 1, bottom);
  ScreenPutChar(colour, corner[3], right, bottom);
}
