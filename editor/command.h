// Editor commands: each receives the key that chose it and a repeat count
// (1 from the keyboard) and returns nonzero when it did something.
#pragma once

#include "core/console/console.h"

using CommandHandler = int (*)(KeyCode key, int count);
