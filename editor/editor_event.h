// INTERIM: the editor's entry point as the shell calls it, until the key
// map and EditorEvent land (their header replaces this one).
#pragma once

#include "core/console/console.h"

// Returns 0 only for a mouse event it does not handle.
int EditorEvent(ConsoleEvent* event);
