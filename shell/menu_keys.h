// The menu items' keys in the key map in use: the designed ones, or those
// of the "Common keys" map; and the bar that shows them.
#pragma once

#include <cstdint>

#include "ui/menu.h"

// A menu item's key in one of the maps.
struct MenuKeyChange {
  int title, row;  // MENU_* and the item's position
  uint16_t key;    // 0: the item has no key in that map
};

// The items the Common keys map changes (shell/common_key_table.cc), ended
// by a zero title.
extern const MenuKeyChange kCommonMenuKeys[];

// Gives the menu items the keys of the map chosen (the designed ones kept
// from the tree's first use); the menus show them from then on.
void UseMenuKeys(bool common);
// UseMenuKeys for the map in use, when that changed since the last call.
void FollowKeyMap();

// The first title of the bar (the tree is linked on first use), its items
// showing the keys of the map in use.
MenuTitle* MenuBar();
