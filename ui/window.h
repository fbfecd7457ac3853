// Pop-up windows: a frame, a blank interior, a title and a shadow, drawn
// over a saved copy of the cells they cover. Windows close in the reverse
// order of opening; each close restores exactly what its open found.
#pragma once

#include <cstdint>

#include "core/console/console.h"

enum : uint16_t {
  W_OWNBUFFER = 0x0001,  // the caller set saveBuffer; nothing is allocated or freed
  W_NOSHADOW = 0x0002,
  W_NOFRAME = 0x0800,
};

struct WindowRecord {
  int16_t x;      // -1 centres horizontally
  int16_t y;      // -1 centres vertically
  int16_t width;  // frame included
  int16_t height;
  int16_t placedX;  // written by WindowOpen
  int16_t placedY;
  const char* title;  // or null
  uint16_t flags;
  uint16_t reserved;
  // (width+2) x (height+1) cells, column by column: the window and the two
  // shadow columns to its right and the shadow row below it.
  ScreenCell* saveBuffer;
};

// Cells of a window's save area.
inline int WindowSaveCells(const WindowRecord& window) {
  return (window.width + 2) * (window.height + 1);
}

// Places, saves, draws and pushes helpTopic as the help context. False
// (nothing drawn) when the save buffer cannot be allocated or no screen is
// open.
bool WindowOpen(WindowRecord* window, int helpTopic);
void WindowDraw(WindowRecord* window);
// Pops the help context and puts back the saved cells.
void WindowClose(WindowRecord* window);
