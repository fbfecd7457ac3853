// INTERIM: the part of the key map's interface the menus use, until the
// key map lands (its header replaces this one).
#pragma once

#include <cstddef>

#include "core/console/console.h"

// KeyName's result fits this many bytes.
constexpr size_t kKeyNameSize = 80;

// The key's printable name with the prefixes spelled out.
void KeyName(KeyCode key, char* dest);
