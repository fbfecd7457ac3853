// The pull-down of one title: opening with its width rule and the joints
// to the bar, drawing its items, finding the item under the pointer, and
// closing. Used by MenuRun.
#pragma once

#include "ui/menu_items.h"

inline bool MenuIsSeparator(const MenuItem* item) {
  return !item->text || (item->flags & MI_SEPARATOR);
}
// An item that navigation, clicks and hot letters can reach.
inline bool MenuSelectable(const MenuItem* item) {
  return !MenuIsSeparator(item) && !(item->flags & MI_DISABLED);
}

// Reports MENU_OPENING, numbers the items, sizes and opens the window below
// the title (in the Menu colours) and draws the joints and the items. False
// when no window could be had; nothing is open then.
bool PullDownOpen(MenuTitle* title, MenuHook hook);
// Reports MENU_CLOSED, takes the joints off the bar and closes the window.
void PullDownClose(MenuTitle* title, MenuHook hook);
// Redraws one item of the open pull-down (style MENU_TEXT_*; a disabled
// item is always drawn disabled).
void PullDownDrawItem(const MenuTitle* title, const MenuItem* item, int style);
// Whether the cell lies in the open pull-down's window, frame included.
bool PullDownContains(const MenuTitle* title, int column, int row);
// The item whose row the cell lies on inside the frame, or null.
MenuItem* PullDownItemAt(const MenuTitle* title, int column, int row);
