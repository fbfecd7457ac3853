// The shell's side of the "Common keys" map (the menu items' keys in it are
// in shell/menu_keys.h): the keys that stand for others there, and the
// commands it has that are no menu item (save at once, close the file, previous match, a file
// of the list by its number).
#pragma once

#include <cstdint>

#include "core/console/console.h"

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
extern const KeyAlias kCommonKeyAliases[];
extern const CommonCommandKey kCommonCommandKeys[];

// The commands of kCommonCommandKeys: the file saved under its name (a
// pseudo file or one without a name asks for one), the file closed (after
// the question when it changed) and the one shown before it shown, the
// file of slot id shown.
int SaveNowCommand(int id);
int CloseFileCommand(int id);
int FileByNumberCommand(int id);

// With the Common keys map in use: the event's key replaced by the one it
// stands for.
void CommonKeyAliases(ConsoleEvent* event);
// Runs the command of a key of kCommonCommandKeys: its result (0 leaves
// the editor), or -1 for any other key.
int CommonKeyCommand(ConsoleEvent* event);
