/*
 * Builds an absolute path by appending cleaned parts to a string, the current directory's first
 * when the name is relative. From /home, "a//b/./c" gives "/home/a/b/c".
 */
#include "editor/full_path.h"

#include <cstring>
#include <string>

#include "core/dos/dos.h"

namespace {

// Appends the parts of text to path, each after a '/'.
void AppendParts(std::string& path, const char* text) {
  const char* p = text;
  while (*p) {
    while (*p == '/') ++p;
    const char* end = p;
    while (*end && *end != '/') ++end;
    size_t length = static_cast<size_t>(end - p);
    bool dot = length == 1 && p[0] == '.';
    // An empty part comes from a trailing '/'; ".." has length 2 and passes through.
    if (length > 0 && !dot) {
      path += '/';
      path.append(p, length);
    }
    p = end;
  }
}

}  // namespace

bool MakeFullPath(const char* name, char* out, size_t size) {
  std::string path;
  if (name[0] != '/') {
    char cwd[kDosPathMax];
    if (!DosGetCwd(cwd, sizeof cwd) || cwd[0] != '/') return false;
    AppendParts(path, cwd);
  }
  AppendParts(path, name);
  // Names such as "/" or "/." leave no parts at all.
  if (path.empty()) path = "/";
  if (path.size() + 1 > size) return false;
  std::memcpy(out, path.c_str(), path.size() + 1);
  return true;
}
