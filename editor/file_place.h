// The cursor's place as the file counts it: lines and columns from 1.
#pragma once

#include <cstdint>

struct FilePlace {
  uint32_t line;
  uint32_t column;
};

FilePlace CursorFilePlace();
