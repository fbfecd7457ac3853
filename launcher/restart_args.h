// The arguments the editor left in the block for its own restart.
#pragma once

#include <string>
#include <vector>

// Splits the restart string at blanks; a "/i" or "/I" argument takes the
// rest of the string, so a profile path with blanks stays whole.
std::vector<std::string> SplitRestartArgs(const std::string& text);

// True when the user's arguments already name a profile (/I... before
// any "--").
bool NamesProfile(const std::vector<std::string>& args);
