// Requests from viewers (inverse search): the running editor listens on its
// socket and moves to the file and line a request names.
#pragma once

#include "core/dos/goto_socket.h"

// Starts listening; the console's wait wakes when a request arrives.
void GotoRequestsStart();
void GotoRequestsStop();
// Called while the editor waits for input: takes a waiting request, and
// goes there unless a command (a dialog, a menu) is running, in which case
// the newest request waits for the command to end.
void ServeGotoRequests();
// Activates or opens the file, puts the cursor on the line (the last one
// when the file is shorter) and redraws. A missing file or a folder changes
// nothing but the message line.
void GoToPlace(const GotoRequest& request);
