// The one routine that draws menu titles and items.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/console/console.h"

enum : int {
  MENU_TEXT_NORMAL = 0,       // Menu, hot letter in MenuHotKey
  MENU_TEXT_DISABLED = 1,     // MenuDisable, hot letter too
  MENU_TEXT_HIGHLIGHTED = 2,  // MenuBar, hot letter in MenuBarHot
};

// Fills a field of fieldWidth blanks (from x on row 0, from x-1 on other
// rows), draws text from x with its hot letter and, when hotKey is not 0,
// the key's name ending two cells before the field's end. Returns the
// text's visible length, or fieldWidth-2 when a key name was drawn.
int MenuText(const char* text, uint16_t hotKey, int x, int y, int fieldWidth, int style);

// Hot keys are named by the key map, which lives above the toolkit: the
// menu tree installs its namer. dest holds kMenuKeyNameSize bytes; without
// a namer a key has no name.
constexpr size_t kMenuKeyNameSize = 80;
using MenuKeyNamer = void (*)(KeyCode key, char* dest);
void MenuSetKeyNamer(MenuKeyNamer namer);
void MenuKeyName(KeyCode key, char* dest);
