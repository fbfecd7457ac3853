/*
 * Cuts the middle out of a long path: with max 12, "/home/user/a.txt" becomes "/ho.../a.txt".
 */
#include "core/shorten_path.h"

#include <cstring>
#include <string>

#include "core/console/cp437.h"

char* ShortenPath(char* dest, const char* path, size_t max) {
  size_t length = std::strlen(path);
  if (length <= max) {
    std::memcpy(dest, path, length + 1);
    return dest;
  }
  std::memcpy(dest, path, 3);
  std::memcpy(dest + 3, "...", 3);
  std::memcpy(dest + 6, path + length - (max - 6), max - 6);
  dest[max] = '\0';
  return dest;
}

char* ShortenName(char* dest, const char* path, size_t max) {
  std::string shown;
  // Converted first, because max counts bytes and code page 437 has one byte per character.
  Cp437FromUtf8(path, shown, '?');
  return ShortenPath(dest, shown.c_str(), max);
}
