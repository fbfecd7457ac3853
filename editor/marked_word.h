// The word the user marked for help: a mark within one line.
#pragma once

#include <cstddef>

// The marked text without its surrounding blanks, when a mark is active,
// lies within one line and holds more than blanks.
bool MarkedWord(char* out, size_t size);
// Drops the mark and asks for the marked area to be redrawn.
void DropMarkedWord();
