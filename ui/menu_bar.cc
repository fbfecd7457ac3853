/*
 * Draws the menu bar from left to right and records in each title the columns that mouse presses
 * are later compared with.
 */
#include "ui/menu_bar.h"

#include "ui/draw.h"
#include "ui/menu_text.h"
#include "ui/palette.h"

void MenuBarDraw(MenuTitle* first, int width, int inactive) {
  bool dim = inactive & 1;
  int colour = dim ? Palette::MenuDisable : Palette::Menu;
  DrawRepeat(' ', 2, colour, 0, 0);
  int p = 0;
  for (MenuTitle* title = first; title; title = title->next) {
    // A first title 4 cells wide gets the zone 1 to 6 with its text on 2 to 5, and the next zone
    // begins at 7.
    title->barStart = static_cast<uint16_t>(p + 1);
    p += 2;
    p += MenuText(title->text, 0, p, 0, 0, dim ? MENU_TEXT_DISABLED : MENU_TEXT_NORMAL);
    title->barEnd = static_cast<uint16_t>(p);
    DrawRepeat(' ', 2, colour, p, 0);
  }
  DrawRepeat(' ', width - p, colour, p, 0);
}
