// pw --goto FILE:LINE[:COLUMN]: moves the running editor to that place, or
// starts one on the file that then goes there.
#pragma once

#include <string>
#include <vector>

#include "core/dos/goto_socket.h"

// Sends the request. Returns the exit code, or -1 when no editor runs and
// one is to be started in this terminal: editorArgs then holds the file,
// and pending the request, to be sent once the launcher listens.
int GotoCommand(const std::vector<std::string>& args, std::vector<std::string>& editorArgs,
                GotoRequest& pending);
