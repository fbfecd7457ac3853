/*
 * Opens, draws and closes pop-up windows over a saved copy of the screen. WindowOpen fixes the
 * position, copies the covered cells, draws and pushes the help context; WindowClose undoes this
 * from the same record. Position, size and buffer must therefore stay unchanged in between, and
 * only a successful open may be closed, since closing pops a help context.
 */
#include "ui/window.h"

#include <cstring>

#include "core/heap.h"
#include "help/context.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/palette.h"
#include "ui/toolkit.h"

namespace {

int ScreenRows() {
  return ScreenGetInfo()->rows;
}

// Visits the save area in buffer order: column by column, top to bottom.
template <typename Visit>
void ForEachSavedCell(const WindowRecord& w, Visit visit) {
  // Saving and restoring both use this walk, so the index matches the same cell each time. A
  // window 10 wide and 3 high gives 12 columns of 4 cells, index 0 to 47.
  int index = 0;
  for (int x = w.placedX; x <= w.placedX + w.width + 1; ++x) {
    for (int y = w.placedY; y <= w.placedY + w.height; ++y) visit(index++, x, y);
  }
}

}  // namespace

bool WindowOpen(WindowRecord* window, int helpTopic) {
  // Without a screen nothing could be seen or answered: a box raised then
  // (a profile written after the screen was given back, or a layer's test
  // without a console) must not wait for input forever.
  if (!ScreenGetInfo()) return false;
  window->placedX =
      window->x == -1 ? static_cast<int16_t>((kScreenColumns - window->width) / 2) : window->x;
  window->placedY =
      window->y == -1 ? static_cast<int16_t>((ScreenRows() - window->height) / 2) : window->y;
  if (!(window->flags & W_OWNBUFFER)) {
    window->saveBuffer = static_cast<ScreenCell*>(
        MemAlloc(static_cast<size_t>(WindowSaveCells(*window)) * sizeof(ScreenCell)));
    if (!window->saveBuffer) return false;
  }
  // Hidden before the cells are read, to keep the pointer out of the saved copy.
  MouseHide();
  ScreenCell* buffer = window->saveBuffer;
  ForEachSavedCell(*window, [buffer](int i, int x, int y) { buffer[i] = ScreenGetCell(x, y); });
  WindowDraw(window);
  MouseShow();
  PushHelpContext(helpTopic);
  return true;
}

void WindowDraw(WindowRecord* window) {
  const WindowRecord& w = *window;
  int thickness = 0;
  if (!(w.flags & W_NOFRAME)) {
    DrawFrame(w.placedX, w.placedY, w.width, w.height, 0, 0, Toolkit.windowColour, 0, 0);
    thickness = 1;
  }
  for (int y = w.placedY + thickness; y < w.placedY + w.height - thickness; ++y) {
    DrawRepeat(' ', w.width - 2 * thickness, Toolkit.windowColour, w.placedX + thickness, y);
  }
  // The shadow recolours cells and keeps their characters. At 10,5 with width 20 and height 4 it
  // covers row 9, columns 12 to 31, and columns 30 and 31 of rows 6 to 8.
  if (!(w.flags & W_NOSHADOW)) {
    for (int x = w.placedX + 2; x <= w.placedX + w.width + 1; ++x) {
      ScreenSetColour(Palette::Shadow, x, w.placedY + w.height);
    }
    for (int y = w.placedY + 1; y < w.placedY + w.height; ++y) {
      ScreenSetColour(Palette::Shadow, w.placedX + w.width, y);
      ScreenSetColour(Palette::Shadow, w.placedX + w.width + 1, y);
    }
  }
  // Drawn last, since the title overwrites part of the top row.
  if (w.title) {
    int offset = static_cast<uint16_t>(w.width - static_cast<int>(std::strlen(w.title))) / 2;
    ScreenPutString(Toolkit.windowColour, w.title, w.placedX + offset, w.placedY);
  }
}

void WindowClose(WindowRecord* window) {
  PopHelpContext();
  MouseHide();
  const ScreenCell* buffer = window->saveBuffer;
  if (buffer) {
    ForEachSavedCell(*window, [buffer](int i, int x, int y) { ScreenPutCell(buffer[i], x, y); });
  }
  MouseShow();
  if (!(window->flags & W_OWNBUFFER)) {
    MemFree(window->saveBuffer);
    // Cleared so that the record keeps no pointer to freed memory.
    window->saveBuffer = nullptr;
  }
}
