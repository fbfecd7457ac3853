/*
 * Puts the record back to knowing nothing, while the size stays.
 */
#include "core/console/terminal_screen.h"

void TerminalScreen::Invalidate() {
  cells.clear();
  lastFrame.clear();
  pen = {};
  cursorVisible = cursorBlock = -1;
}
