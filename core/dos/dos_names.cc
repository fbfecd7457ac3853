#include <errno.h>
#include <stdio.h>
#include <unistd.h>

#include "core/dos/dos.h"
#include "core/dos/dos_internal.h"

bool DosDelete(const char* name) {
  LastDosError = 0;
  if (unlink(name) != 0) {
    DosFail(errno, name);
    return false;
  }
  return true;
}

// Replaces an existing newName, as POSIX rename does; callers that must keep
// such a file delete or check it first.
int DosRename(const char* oldName, const char* newName) {
  LastDosError = 0;
  if (rename(oldName, newName) == 0) return 0;
  int error = errno;
  if (error == ENOENT && DosErrorFromErrno(ENOENT, newName) == DOS_ERR_PATH_NOT_FOUND) {
    LastDosError = DOS_ERR_PATH_NOT_FOUND;
  } else {
    DosFail(error, oldName);
  }
  return LastDosError;
}
