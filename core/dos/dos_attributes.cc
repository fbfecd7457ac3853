/*
 * Derives DOS attributes from a file's stat record, the user's write access and the last part of
 * its name; DosGetAttributes gathers these three for a path.
 */
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "core/dos/dos.h"
#include "core/dos/dos_internal.h"

uint8_t DosDeriveAttributes(const struct stat& info, bool mayWrite, const char* baseName) {
  uint8_t attributes = 0;
  if (S_ISDIR(info.st_mode)) {
    attributes |= DOS_ATTR_DIRECTORY;
  } else {
    if (S_ISREG(info.st_mode)) attributes |= DOS_ATTR_ARCHIVE;
    // Only for non-directories: a directory the user may not write still shows no read-only bit.
    if (!mayWrite) attributes |= DOS_ATTR_READONLY;
  }
  bool dots = std::strcmp(baseName, ".") == 0 || std::strcmp(baseName, "..") == 0;
  if (baseName[0] == '.' && !dots) attributes |= DOS_ATTR_HIDDEN;
  return attributes;
}

int DosGetAttributes(const char* name) {
  LastDosError = 0;
  struct stat info;
  if (stat(name, &info) != 0) return DosFail(errno, name);
  std::string base(name);
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  size_t slash = base.rfind('/');
  // "/home/.cache/" becomes ".cache", which counts as hidden; "/" stays whole.
  if (slash != std::string::npos && base.size() > 1) base.erase(0, slash + 1);
  return DosDeriveAttributes(info, access(name, W_OK) == 0, base.c_str());
}
