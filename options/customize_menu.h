// The Customize Menu dialog: the user's own entries of the Utilities menu
// (at most 14, four store slots each from kVarUserEntryTemplate: command
// template, status-line help, name and flags), added, edited, removed and moved on a private copy
// that is written back only when the dialog is confirmed.
#pragma once

#include <cstdint>

constexpr int kMenuEntries = 14;

// The Options menu's "&Customize Menu..." item. True when the entries were
// stored; either way the caller rebuilds the Utilities menu.
bool CustomizeMenuDialog();

// On the open dialog's copy of the entries:
// The item dialog titled title for entry index (0..13); false when it was
// cancelled (the entry is unchanged) or a copy failed.
bool EditMenuItem(int index, const char* title);
// Frees entry index and moves the empty entry behind the last one in use.
void RemoveMenuItem(int index);
// Moves entry from to position to; the entries between shift by one.
void MoveMenuItem(int from, int to);
