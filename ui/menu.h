// Menus: the bar on screen row 0 and the pull-down of each title. The
// records are the owner's data (the shell's menu tree); the engine draws
// them, runs the keyboard and mouse interaction and names the chosen item
// by its position.
#pragma once

#include <cstdint>

#include "core/console/console.h"
#include "ui/menu_items.h"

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

// Decides whether event belongs to the menus (a left press on a title,
// Alt with a title's hot letter, or any item's hot key) and runs the whole
// interaction. Returns the chosen item's command id, MENU_NOT_FOR_MENUS, or
// MENU_CANCELLED when the menus were left without a choice. At most one
// pull-down is open at a time, and none when this returns.
int MenuRun(MenuTitle* bar, ConsoleEvent* event, MenuHook hook);

// The item the last MenuRun chose, null for none.
MenuItem* MenuChosenItem();
