// Paths cut to a width for boxes, lists and the status line.
#pragma once

#include <cstddef>

// A path of at most max characters is copied; a longer one becomes its
// first 3 characters, "..." and its last max - 6 (max characters in all).
// dest holds max + 1 bytes; max is at least 6.
char* ShortenPath(char* dest, const char* path, size_t max);

// A file name as the screen shows it: converted from UTF-8 to code page 437
// ('?' for what it cannot show), then shortened as ShortenPath does.
char* ShortenName(char* dest, const char* path, size_t max);
