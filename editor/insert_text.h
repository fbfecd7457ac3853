// Inserting text at the cursor: typing, the texts of other commands and
// pasting. Typed text replaces an active region; in overwrite mode it
// replaces the characters under the cursor instead of pushing them right.
#pragma once

#include <cstddef>

#include "core/console/console.h"

// Inserts n characters; false when refused (read-only, line too long) or
// when a word wrap or the store after a replaced region failed.
bool InsertText(const char* text, size_t n);
bool InsertString(const char* text);
// The command of every printable key: its character byte once; for
// kKeyCharacter the event's character (EventCurrent).
int InsertCharacter(KeyCode key, int count);
