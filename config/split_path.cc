/*
 * Cuts a path at its last slash, then at the last dot behind it.
 */
#include "config/split_path.h"

#include <cstring>

void SplitPath(const char* path, std::string* dir, std::string* name, std::string* ext) {
  const char* slash = std::strrchr(path, '/');
  const char* base = slash ? slash + 1 : path;
  const char* dot = std::strrchr(base, '.');
  // In ".." the last dot is not the first character, so it needs its own test.
  if (dot == base || (dot && std::strcmp(base, "..") == 0)) dot = nullptr;
  const char* end = dot ? dot : base + std::strlen(base);
  if (dir) dir->assign(path, base);
  if (name) name->assign(base, end);
  if (ext) ext->assign(dot ? dot + 1 : "");
}
