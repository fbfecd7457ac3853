// Commands that complete the innermost group open before the cursor.
#pragma once

#include "core/console/console.h"

// ctrl+x: inserts what closes the group ("}", "\end{itemize}", "\]") and
// names the opener's line and text on the message line. Returns false
// even then, so that the status text does not replace that message.
int CloseGroup(KeyCode key, int count);
// ctrl+i: inserts the body template of the open environment ("\item ",
// "\bibitem{}"); "(%d): no item: %-.*s" when the group has none.
int InsertItem(KeyCode key, int count);
