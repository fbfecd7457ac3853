// File names between the disk (bytes, mostly UTF-8) and the screen and
// the keyboard (code page 437).
#pragma once

#include <string>

// What the screen shows for a name: characters code page 437 lacks, bytes
// that are no UTF-8 and control bytes become '?'.
std::string NameToScreen(const std::string& name);
// A typed name in code page 437 as the bytes of a file name (UTF-8).
std::string ScreenToName(const std::string& text);
