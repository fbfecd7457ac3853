// Going to a line of a project file: the file becomes the buffer first
// (added to the file list when it is not in it).
#pragma once

#include <string>

// False when the file could not be shown; column and line from 0.
bool GotoProjectLine(const std::string& file, int line, int column = 0);
