#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "core/dos/dos.h"
#include "core/dos/dos_internal.h"

namespace {

int AtHandle(int at) {
  return at == DOS_AT_CURRENT_DIRECTORY ? AT_FDCWD : at;
}

}  // namespace

int DosOpenDirectoryAt(int at, const char* name) {
  LastDosError = 0;
  int handle = openat(AtHandle(at), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (handle < 0) {
    int error = errno;
    // A link (ELOOP) or anything else that is no directory is no folder
    // to walk into.
    return DosFailWith(
        error == ELOOP || error == ENOTDIR || error == ENOENT ? 3 : DosErrorFromErrno(error));
  }
  return handle;
}

bool DosListDirectory(int handle, DosEntryVisitor visit, void* context) {
  LastDosError = 0;
  // The listing reads through a handle of its own, so the caller's stays
  // open and usable for the names it reports.
  int own = fcntl(handle, F_DUPFD_CLOEXEC, 0);
  if (own < 0) {
    DosFail(errno);
    return false;
  }
  DIR* directory = fdopendir(own);
  if (!directory) {
    DosFail(errno);
    close(own);
    return false;
  }
  rewinddir(directory);
  bool completed = true;
  while (dirent* entry = readdir(directory)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    struct stat info;
    DosEntryKind kind = DosEntryKind::OTHER;
    if (fstatat(handle, name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISREG(info.st_mode)) kind = DosEntryKind::FILE;
      if (S_ISDIR(info.st_mode)) kind = DosEntryKind::DIRECTORY;
    }
    if (!visit(context, name, kind)) {
      completed = false;
      break;
    }
  }
  closedir(directory);
  return completed;
}

bool DosDeleteAt(int at, const char* name) {
  LastDosError = 0;
  if (unlinkat(AtHandle(at), name, 0) == 0) return true;
  DosFail(errno);
  return false;
}
