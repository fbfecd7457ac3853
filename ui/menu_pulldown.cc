/*
 * Opens, draws, hit-tests and closes the pull-down window of one title. PullDownOpen allocates the
 * window record and numbers the items; drawing and hit-testing both derive an item's screen row
 * from that number. title->window is set only once the window is open and PullDownClose frees it
 * and sets it back to null, so the other functions use it to tell whether there is anything to
 * work on.
 */
#include "ui/menu_pulldown.h"

#include <algorithm>
#include <cstring>

#include "core/heap.h"
#include "ui/draw.h"
#include "ui/menu_text.h"
#include "ui/palette.h"
#include "ui/toolkit.h"

namespace {

constexpr uint8_t kBarJoint = 0xB3, kFrameJoint = 0xC1;
constexpr uint8_t kSeparatorLeft = 0xC3, kSeparatorLine = 0xC4, kSeparatorRight = 0xB4;

// Every item counts the name of its key, and one without a key that of key
// 0 ("Break"), so that pull-downs line up whatever keys they carry.
int PullDownWidth(const MenuTitle* title) {
  int widest = 0;
  for (const MenuItem* item = title->items; item; item = item->next) {
    if (MenuIsSeparator(item)) continue;
    char name[kMenuKeyNameSize];
    MenuKeyName(item->hotKey, name);
    // The '&' in the text is counted as well. A text of 5 and a key name of 6 need 12, which makes
    // the pull-down 16 wide.
    int need = static_cast<int>(std::strlen(item->text) + std::strlen(name)) + 1;
    widest = std::max(widest, need);
  }
  return 4 + widest;
}

void DrawJoints(const MenuTitle* title, uint8_t bar, uint8_t frame) {
  ScreenPutChar(Palette::Menu, bar, title->barStart, 0);
  ScreenPutChar(Palette::Menu, bar, title->barEnd, 0);
  // With frame 0 only the bar is touched; on closing, row 1 goes away with the window.
  if (frame) {
    ScreenPutChar(Palette::Menu, frame, title->barStart, 1);
    ScreenPutChar(Palette::Menu, frame, title->barEnd, 1);
  }
}

}  // namespace

bool PullDownOpen(MenuTitle* title, MenuHook hook) {
  auto* window = static_cast<WindowRecord*>(MemAlloc(sizeof(WindowRecord)));
  if (!window) return false;
  // Called before the items are drawn, so that changes to MI_DISABLED show in this opening.
  if (hook) hook(title, nullptr, MENU_OPENING);

  uint16_t row = 0;
  // Numbers from 1, so a row is also the item's distance from the top frame line.
  for (MenuItem* item = title->items; item; item = item->next) item->row = ++row;
  title->width = static_cast<uint16_t>(PullDownWidth(title));
  title->height = static_cast<uint16_t>(row + 2);
  title->attachRow = 0;

  *window = WindowRecord{};
  window->x = static_cast<int16_t>(title->barStart - 1);
  window->y = static_cast<int16_t>(title->attachRow + 1);
  window->width = static_cast<int16_t>(title->width);
  window->height = static_cast<int16_t>(title->height);
  // The window takes its colours from the shared settings, which are put back whether or not it
  // opened.
  ToolkitSettings saved = Toolkit;
  Toolkit.windowColour = Palette::Menu;
  Toolkit.borderColour = Palette::Menu;
  bool opened = WindowOpen(window, 0);
  Toolkit = saved;
  if (!opened) {
    MemFree(window);
    return false;
  }
  // Must be set before the items are drawn, because PullDownDrawItem does nothing without a
  // window.
  title->window = window;

  DrawJoints(title, kBarJoint, kFrameJoint);
  for (const MenuItem* item = title->items; item; item = item->next) {
    PullDownDrawItem(title, item, MENU_TEXT_NORMAL);
  }
  return true;
}

void PullDownClose(MenuTitle* title, MenuHook hook) {
  if (!title->window) return;
  // The hook is called while the window still exists; the record is freed only after WindowClose
  // has used it.
  if (hook) hook(title, nullptr, MENU_CLOSED);
  DrawJoints(title, ' ', 0);
  WindowClose(title->window);
  MemFree(title->window);
  title->window = nullptr;
}

void PullDownDrawItem(const MenuTitle* title, const MenuItem* item, int style) {
  const WindowRecord* w = title->window;
  if (!w) return;
  // Uses the placed position, which may differ from the one asked for in PullDownOpen.
  int y = w->placedY + item->row;
  if (MenuIsSeparator(item)) {
    ScreenPutChar(Palette::Menu, kSeparatorLeft, w->placedX, y);
    DrawRepeat(kSeparatorLine, w->width - 2, Palette::Menu, w->placedX + 1, y);
    ScreenPutChar(Palette::Menu, kSeparatorRight, w->placedX + w->width - 1, y);
    return;
  }
  if (item->flags & MI_DISABLED) style = MENU_TEXT_DISABLED;
  MenuText(item->text, item->hotKey, w->placedX + 2, y, w->width - 2, style);
}

bool PullDownContains(const MenuTitle* title, int column, int row) {
  const WindowRecord* w = title->window;
  return w && column >= w->placedX && column < w->placedX + w->width && row >= w->placedY &&
         row < w->placedY + w->height;
}

MenuItem* PullDownItemAt(const MenuTitle* title, int column, int row) {
  const WindowRecord* w = title->window;
  // Leaves out the side columns of the frame. Its top and bottom rows need no test, since item
  // rows run from 1 to the item count and match neither.
  if (!w || column <= w->placedX || column >= w->placedX + w->width - 1) return nullptr;
  for (MenuItem* item = title->items; item; item = item->next) {
    if (w->placedY + item->row == row) return item;
  }
  return nullptr;
}
