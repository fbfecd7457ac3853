/*
 * Tells a real absolute path from text that merely starts with a slash: "/usr/x" passes if "/usr"
 * exists.
 */
#include <sys/stat.h>

#include <string>

#include "core/dos/dos.h"

bool DosIsRootedPath(const char* text) {
  if (!text || text[0] != '/' || text[1] == '\0') return false;
  if (text[1] == '/') return true;
  std::string first(text);
  size_t end = first.find('/', 1);
  if (end != std::string::npos) first.resize(end);
  struct stat info;
  return stat(first.c_str(), &info) == 0;
}
