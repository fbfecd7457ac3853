// F5 to F8: play the keyboard macro stored for the key.
#pragma once

#include "core/console/console.h"

int PlayMacroKey(KeyCode key, int count);
