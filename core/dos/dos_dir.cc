/*
 * Wraps getcwd, chdir and mkdir, giving the outcome both as the result and in LastDosError.
 */
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "core/dos/dos.h"
#include "core/dos/dos_internal.h"

bool DosGetCwd(char* buffer, size_t size) {
  LastDosError = 0;
  if (size == 0) {
    DosFailWith(DOS_ERR_INVALID_PARAMETER);
    return false;
  }
  if (!getcwd(buffer, size)) {
    DosFail(errno);
    // Within bounds, since a size of 0 was turned away above.
    buffer[0] = '\0';
    return false;
  }
  return true;
}

bool DosChangeDir(char* path) {
  LastDosError = 0;
  size_t length = std::strlen(path);
  while (length > 1 && path[length - 1] == '/') path[--length] = '\0';
  if (chdir(path) != 0) {
    // Without a path, DosErrorFromErrno would turn ENOENT into 2, a missing file; for a directory
    // it has to be 3.
    int error = errno;
    DosFailWith(error == ENOENT ? uint16_t{DOS_ERR_PATH_NOT_FOUND} : DosErrorFromErrno(error));
    return false;
  }
  return true;
}

bool DosMakeDir(const char* path) {
  LastDosError = 0;
  if (mkdir(path, 0777) != 0) {
    int error = errno;
    DosFailWith(error == ENOENT ? uint16_t{DOS_ERR_PATH_NOT_FOUND} : DosErrorFromErrno(error));
    return false;
  }
  return true;
}

