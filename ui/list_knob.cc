/*
 * Converts between the first visible entry and the knob's place in the track, in whole rows.
 */
#include "ui/list_knob.h"

#include <cstdint>

int KnobSize(int rows, int count) {
  if (count <= 0) return rows;
  int k = rows * rows / count;
  if (k < 1) k = 1;
  return k > rows ? rows : k;
}

int KnobPos(int top, int rows, int count) {
  if (top == 0 || count <= 0) return 0;
  // At the end of the list the knob must touch the bottom, which the division can miss: 10 rows,
  // 12 entries and top 2 give 2 here, not 1.
  if (count - top == rows) return rows - KnobSize(rows, count);
  return static_cast<int>(static_cast<int32_t>(top) * rows / count);
}

int TopFromKnob(int position, int rows, int count) {
  int last = count > rows ? count - rows : 0;
  if (position == rows - 1) return last;
  // Takes the smallest top whose knob reaches position.
  for (int t = 0; t <= count; ++t) {
    if (KnobPos(t, rows, count) >= position) return t > last ? last : t;
  }
  return last;
}
