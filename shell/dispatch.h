// Command dispatch: every event the main loop reads goes through Dispatch.
#pragma once

#include "core/console/console.h"

// Offers the event to the menus and otherwise to the editor. Non-zero to
// go on, 0 to leave the main loop.
int Dispatch(ConsoleEvent* event);
