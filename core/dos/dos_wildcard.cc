#include <cstring>

#include "core/dos/dos.h"

namespace {

// '*' matches any run of characters, '?' exactly one; everything else itself.
bool GlobMatch(const char* pattern, size_t patternLength, const char* name) {
  size_t p = 0;
  const char* n = name;
  size_t starP = 0;
  const char* starN = nullptr;
  while (*n) {
    if (p < patternLength && (pattern[p] == '?' || pattern[p] == *n)) {
      p++;
      n++;
    } else if (p < patternLength && pattern[p] == '*') {
      starP = ++p;
      starN = n;
    } else if (starN) {
      p = starP;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < patternLength && pattern[p] == '*') p++;
  return p == patternLength;
}

}  // namespace

// As on DOS, an extension "*" also matches a name without extension, so
// "paper.*" finds "paper" and "*.*" finds every name.
bool DosWildcardMatch(const char* pattern, const char* name) {
  size_t length = std::strlen(pattern);
  if (GlobMatch(pattern, length, name)) return true;
  return length >= 2 && std::strcmp(pattern + length - 2, ".*") == 0 &&
         std::strchr(name, '.') == nullptr && GlobMatch(pattern, length - 2, name);
}
