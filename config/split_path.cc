#include "config/split_path.h"

#include <cstring>

namespace {

void CopyPart(char* out, size_t size, const char* from, size_t length) {
  if (!out || size == 0) return;
  if (length >= size) length = size - 1;
  std::memcpy(out, from, length);
  out[length] = '\0';
}

}  // namespace

void SplitPath(const char* path, char* directory, size_t directorySize, char* base, size_t baseSize,
               char* extension, size_t extensionSize) {
  const char* slash = std::strrchr(path, '/');
  const char* name = slash ? slash + 1 : path;
  const char* dot = std::strrchr(name, '.');
  if (dot == name) dot = nullptr;
  const char* end = name + std::strlen(name);
  CopyPart(directory, directorySize, path, static_cast<size_t>(name - path));
  CopyPart(base, baseSize, name, static_cast<size_t>((dot ? dot : end) - name));
  CopyPart(extension, extensionSize, dot ? dot + 1 : end,
           dot ? static_cast<size_t>(end - dot - 1) : 0);
}
