/*
 * Draws a menu entry in layers: the blank field first, then the text, then the key's name
 * right-aligned over the blanks.
 */
#include "ui/menu_text.h"

#include <cstring>

#include "ui/draw.h"
#include "ui/palette.h"

namespace {

MenuKeyNamer keyNamer = nullptr;

}  // namespace

void MenuSetKeyNamer(MenuKeyNamer namer) { keyNamer = namer; }

void MenuKeyName(KeyCode key, char* dest) {
  if (keyNamer)
    keyNamer(key, dest);
  else
    *dest = '\0';
}

int MenuText(const char* text, uint16_t hotKey, int x, int y, int fieldWidth, int style) {
  int colour = Palette::Menu, hot = Palette::MenuHotKey;
  if (style == MENU_TEXT_DISABLED) colour = hot = Palette::MenuDisable;
  if (style == MENU_TEXT_HIGHLIGHTED) colour = Palette::MenuBar, hot = Palette::MenuBarHot;

  int fieldStart = y == 0 ? x : x - 1;
  DrawRepeat(' ', fieldWidth, colour, fieldStart, y);
  int length = DrawHotText(text, x, y, colour, hot);
  if (!hotKey) return length;
  char name[kMenuKeyNameSize];
  MenuKeyName(hotKey, name);
  int n = static_cast<int>(std::strlen(name));
  // With x 5, y 3, fieldWidth 20 and the name "F4", the field starts at 4 and the name at 4 + 20 -
  // 2 - 2 = 20, leaving cells 22 and 23 blank.
  DrawTextN(name, n, colour, fieldStart + fieldWidth - 2 - n, y);
  return fieldWidth - 2;
}
