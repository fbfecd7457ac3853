// Reading a text file into the arena.
#pragma once

#include <cstdint>

enum : uint8_t {
  LOAD_ERROR = 0,
  LOAD_DONE = 1,  // loaded, possibly shortened at the user's word
  LOAD_CANCELLED = 0xFF,
};

// Reads the open file into the arena in place: pieces of at most 65,535
// bytes are read into the free gap and turned into line records where they
// lie. Lines end in CR LF (or LF in a file without CR); a line of more than
// 249 characters continues as the next line. When the file does not fit,
// the user chooses to keep what was read, to load the next block instead,
// or to cancel. The undo ring is emptied; BufferFormat tells afterwards
// how the file is written. On failure (LOAD_ERROR: the file could not be
// read, which the caller reports) the buffer is left empty.
uint8_t LoadFile(int handle);
