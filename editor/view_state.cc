/*
 * Defines the shared view state and shifts the mark as lines come and go.
 */
#include "editor/view_state.h"

EditView View{};
uint8_t RedrawAll = 0;
uint8_t RedrawMarks = 0;
uint8_t RedrawLine = 0;
uint8_t RedrawStatus = 0;

void MoveMarkWithLines(uint32_t line, int32_t delta) {
  if (delta > 0) {
    if (View.markLine >= line) View.markLine += static_cast<uint32_t>(delta);
    return;
  }
  auto count = static_cast<uint32_t>(-delta);
  if (View.markLine > line) {
    uint32_t above = View.markLine - line;
    // Removing 3 lines from 5: mark 7 becomes 5, mark 9 becomes 6.
    View.markLine = above > count ? View.markLine - count : line;
  }
}
