// Menus: the bar on screen row 0 and the pull-down of each title. The
// records are the owner's data (the shell's menu tree); the engine draws
// them, runs the keyboard and mouse interaction and names the chosen item
// by its position.
#pragma once

#include <cstdint>

#include "core/console/console.h"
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

// Command ids: bits 0-4 the title's position on the bar from 1, bits 5-10
// the item's position in its pull-down from 1, and MENU_BY_HOTKEY when the
// item was chosen by its hot key rather than picked in an open pull-down.
constexpr int MENU_NOT_FOR_MENUS = 0;
constexpr int MENU_CANCELLED = -1;
constexpr int MENU_BY_HOTKEY = 0x8000;

constexpr int MenuCommandId(int title, int row) {
  return title | row << 5;
}
constexpr int MenuIdTitle(int id) {
  return id & 0x1F;
}
constexpr int MenuIdRow(int id) {
  return (id >> 5) & 0x3F;
}

// Why the menu hook is called.
enum : int {
  MENU_OPENING = 1,      // a pull-down is about to open (item null): set or clear MI_DISABLED
  MENU_HIGHLIGHTED = 2,  // an item became highlighted
  MENU_CLOSED = 4,       // a pull-down has closed (item null)
};

using MenuHook = void (*)(MenuTitle* title, MenuItem* item, int reason);

// Decides whether event belongs to the menus (a left press on a title,
// Alt with a title's hot letter, or any item's hot key) and runs the whole
// interaction. Returns the chosen item's command id, MENU_NOT_FOR_MENUS, or
// MENU_CANCELLED when the menus were left without a choice. At most one
// pull-down is open at a time, and none when this returns.
int MenuRun(MenuTitle* bar, ConsoleEvent* event, MenuHook hook);

// The item the last MenuRun chose, null for none.
MenuItem* MenuChosenItem();
