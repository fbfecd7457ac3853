// pw --goto FILE:LINE[:COLUMN]: moves the running editor to that place, or
// starts one on the file that then goes there.
#pragma once

#include <string>
#include <vector>

// Sends the request. Returns the exit code, or -1 when no editor runs and
// one is to be started in this terminal on the file: editorArgs then holds
// the file, and a helper process hands the place over once it listens.
int GotoCommand(const std::vector<std::string>& args, std::vector<std::string>& editorArgs);
