// Tab and Back Tab: to the next or previous stop of the Tab-key width, or,
// over a region of several lines, indenting and outdenting its lines.
#pragma once

#include "core/console/console.h"

int TabCommand(KeyCode key, int count);
int BackTab(KeyCode key, int count);
