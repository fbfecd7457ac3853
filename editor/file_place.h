// The cursor's place as the file counts it: lines and columns from 1, a line
// of more than 249 characters being one line however many buffer lines
// hold its pieces.
#pragma once

#include <cstdint>

struct FilePlace {
  uint32_t line;
  uint32_t column;
};

FilePlace CursorFilePlace();
