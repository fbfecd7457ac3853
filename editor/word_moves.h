// Word right (ctrl+z) and word left (ctrl+t). In TeX text a backslash or an
// opening brace starts a new word and a closing brace ends one. Neither
// move extends or drops a selection.
#pragma once

#include "core/console/console.h"

int WordRight(KeyCode key, int count);
int WordLeft(KeyCode key, int count);
