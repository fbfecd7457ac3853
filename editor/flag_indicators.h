// The flag indicators on row 0, columns 63-71: macro recorder, word wrap,
// auto-indent, overwrite, auto-save, pseudo file and read-only.
#pragma once

#include "core/console/console.h"

constexpr int kFlagColumn = 63;

void ShowFlags();
// ShowFlags as the command of ctrl+l.
int RepaintFlags(KeyCode key, int count);
