// Paths cut to a width for boxes, lists and the status line.
#pragma once

#include <cstddef>

// A path of at most max characters is copied; a longer one becomes its
// first 3 characters, "..." and its last max - 6 (max characters in all).
// dest holds max + 1 bytes; max is at least 6.
char* ShortenPath(char* dest, const char* path, size_t max);
