// The records a menu is made of: the titles of the bar and the items of
// their pull-downs, as the owner (the shell's menu tree) defines them, and
// the hook that hears of the engine's steps.
#pragma once

#include <cstdint>

#include "ui/window.h"

enum : uint16_t {
  MI_DISABLED = 0x0001,   // drawn in MenuDisable, skipped by navigation and clicks
  MI_SEPARATOR = 0x0002,  // a horizontal line; its text is null
};

// An item's help topic when it has none.
constexpr uint16_t kMenuNoTopic = 0xFFFF;

struct MenuItem {
  MenuItem* next;
  const char* text;    // '&' before the hot letter; null for a separator
  const char* status;  // the status-line help text
  uint16_t helpTopic;  // kMenuNoTopic: none
  uint16_t hotKey;     // chooses the item from anywhere; 0: none
  uint16_t flags;
  uint16_t reserved;
  uint16_t row;  // position in the pull-down from 1, separators counted; set when it opens
};

struct MenuTitle {
  MenuTitle* next;  // the title to the right; null ends the bar
  MenuItem* items;
  const char* text;
  uint16_t attachRow;         // the row the pull-down hangs from; set when it opens
  uint16_t width, height;     // of the pull-down, set when it opens
  WindowRecord* window;       // while the pull-down is open
  uint16_t barStart, barEnd;  // the title's zone on the bar, set by MenuBarDraw
};

// Why the menu hook is called.
enum : int {
  MENU_OPENING = 1,      // a pull-down is about to open (item null): set or clear MI_DISABLED
  MENU_HIGHLIGHTED = 2,  // an item became highlighted
  MENU_CLOSED = 4,       // a pull-down has closed (item null)
};

using MenuHook = void (*)(MenuTitle* title, MenuItem* item, int reason);
