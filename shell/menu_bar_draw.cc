/*
 * Draws the bar after MenuBar has brought the items' keys up to date.
 */
#include "shell/menu_bar_draw.h"

#include "shell/menu_keys.h"
#include "storage/buffer.h"
#include "ui/menu_bar.h"

void DrawMenuBar(bool active) {
  MenuBarDraw(MenuBar(), kMenuBarWidth, active ? 0 : 1);
  if (active) ShowBufferFlags();
}
