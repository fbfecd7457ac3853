// Printable names of key codes ("ctrl+s", "shift+f3", "num-"), as the key
// map gives them: for "%s is unassigned" and the menus' accelerator column.
#pragma once

#include "core/console/console.h"

// A name never needs more than this, terminator included.
constexpr int kKeyNameSize = 80;

// Writes the key's name, terminated, into destination.
void KeyName(KeyCode key, char* destination);
