// Running a dialog: the gadget chain inside a window the caller has opened.
#pragma once

#include "ui/gadget.h"

// Runs the chain at origin (dx, dy) with hook (or null) until a gadget ends
// it; returns that gadget, or null for Esc (or Enter while nothing has the
// focus). The previous hook is restored, so dialogs may nest.
Gadget* DialogRun(Gadget* first, int dx, int dy, DialogHook hook);
