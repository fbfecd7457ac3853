// The shell's side of the "Common keys" map: the menu items' keys in that
// map, the keys that stand for others there, and the commands it has that
// are no menu item (save at once, close the file, previous match, a file
// of the list by its number).
#pragma once

#include <cstdint>

#include "core/console/console.h"

// A menu item's key in one of the maps.
struct MenuKeyChange {
  int title, row;  // MENU_* and the item's position
  uint16_t key;    // 0: the item has no key in that map
};
// A key that stands for another one in the Common keys map.
struct KeyAlias {
  uint16_t key, standsFor;
  bool withShift;  // only with Shift held (Ctrl+Shift+Z)
};
// A key of a command that is no menu item.
struct CommonCommandKey {
  uint16_t key;
  const char* what;  // as the KEYS topic shows it
  int (*command)(int id);
  int id;
};

// The tables (shell/common_key_table.cc), each ended by a zero key.
extern const MenuKeyChange kCommonMenuKeys[];
extern const KeyAlias kCommonKeyAliases[];
extern const CommonCommandKey kCommonCommandKeys[];

// The commands of kCommonCommandKeys: the file saved under its name (a
// pseudo file or one without a name asks for one), the file closed (after
// the question when it changed) and the one shown before it shown, the
// file of slot id shown.
int SaveNowCommand(int id);
int CloseFileCommand(int id);
int FileByNumberCommand(int id);

// Gives the menu items the keys of the map chosen (the designed ones kept
// from the tree's first use); the menus show them from then on.
void UseMenuKeys(bool common);
// UseMenuKeys for the map in use, when that changed since the last call.
void FollowKeyMap();

// With the Common keys map in use: the event's key replaced by the one it
// stands for.
void CommonKeyAliases(ConsoleEvent* event);
// Runs the command of a key of kCommonCommandKeys: its result (0 leaves
// the editor), or -1 for any other key.
int CommonKeyCommand(ConsoleEvent* event);
