/*
 * Translates errno values into DOS codes and records failures in LastDosError. DosFail translates
 * first, while DosFailWith stores a code the caller has already chosen. Both return -1, so a
 * function that yields a handle or count can return their result directly.
 */
#include <errno.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "core/dos/dos.h"
#include "core/dos/dos_internal.h"

namespace {

// True when the directory part of path (everything before its last '/')
// exists as a directory; a path without '/' lies in the current directory.
bool DirectoryOfPathExists(const char* path) {
  // Trailing slashes go first, so "a/b/" is checked as "a" and not as "a/b".
  std::string dir(path);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  size_t slash = dir.rfind('/');
  if (slash == std::string::npos) return true;
  // For "/x" the slash is at 0, and one character is kept so that the root itself is checked.
  dir.resize(slash == 0 ? 1 : slash);
  struct stat info;
  return stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

uint16_t DosErrorFromErrno(int error, const char* path) {
  switch (error) {
    case 0:
      return 0;
    case ENOENT:
      return path && !DirectoryOfPathExists(path) ? DOS_ERR_PATH_NOT_FOUND : DOS_ERR_FILE_NOT_FOUND;
    case ENOTDIR:
      return DOS_ERR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
      return DOS_ERR_ACCESS_DENIED;
    case EBADF:
      return 6;
    case ENOMEM:
      return DOS_ERR_NO_MEMORY;
    case ENOEXEC:
      return 11;
    case EXDEV:
      return 17;
    case EROFS:
      return 19;
    case EIO:
      return 31;
    case ETXTBSY:
    case EBUSY:
      return 32;
    case EEXIST:
      return DOS_ERR_FILE_EXISTS;
    case EINVAL:
      return DOS_ERR_INVALID_PARAMETER;
    default:
      return DOS_ERR_INVALID_FUNCTION;
  }
}

int DosFail(int error, const char* path) {
  uint16_t code = DosErrorFromErrno(error, path);
  // An error of 0 translates to 0, which would read as success, so it is stored as 1.
  LastDosError = code ? code : uint16_t{DOS_ERR_INVALID_FUNCTION};
  return -1;
}

int DosFailWith(uint16_t code) {
  LastDosError = code;
  return -1;
}
