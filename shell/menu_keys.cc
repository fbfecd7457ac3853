#include "shell/menu_keys.h"

#include "editor/common_keys.h"
#include "shell/menu_tree.h"

namespace {

// The designed keys of the items kCommonMenuKeys changes, in its order.
constexpr int kMostChanges = 32;
uint16_t designedKeys[kMostChanges];
bool designedKept = false;
int inUse = -1;  // the map the items show: 0 designed, 1 common, -1 not yet set

}  // namespace

void UseMenuKeys(bool common) {
  for (int i = 0; kCommonMenuKeys[i].title && i < kMostChanges; ++i) {
    MenuItem* item = MenuItemAt(kCommonMenuKeys[i].title, kCommonMenuKeys[i].row);
    if (!item) continue;
    if (!designedKept) designedKeys[i] = item->hotKey;
    item->hotKey = common ? kCommonMenuKeys[i].key : designedKeys[i];
  }
  designedKept = true;
  inUse = common;
}

void FollowKeyMap() {
  bool common = CommonKeysInUse();
  if (inUse != static_cast<int>(common)) UseMenuKeys(common);
}

MenuTitle* MenuBar() {
  MenuTitle* bar = MenuTitleAt(1);
  FollowKeyMap();
  return bar;
}
