/*
 * Converts stat results into DosFileStatus records and applies owner, mode and length to open
 * handles. DosStatHandle and DosStatPath share Describe, so both fill the record alike, and
 * DosStampOf builds on DosStatPath. Functions that take a file clear LastDosError first; most
 * failures return false with a DOS code stored there through DosFail.
 */
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

#include "core/dos/dos.h"
#include "core/dos/dos_internal.h"

namespace {

void Describe(const struct stat& info, DosFileStatus* out) {
  out->size = info.st_size;
  // Nanoseconds since 1970, widened to 64 bits before the multiplication: 5 s and 20 ns give
  // 5000000020.
  out->modified = int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
  out->regular = S_ISREG(info.st_mode);
  out->links = static_cast<uint32_t>(info.st_nlink);
  out->owner = info.st_uid;
  out->group = info.st_gid;
  // Keeps the permission, set-id and sticky bits and drops the file type, so the value can go
  // straight to fchmod.
  out->mode = info.st_mode & 07777;
  out->device = info.st_dev;
  out->inode = info.st_ino;
}

}  // namespace

bool DosStatHandle(int handle, DosFileStatus* out) {
  LastDosError = 0;
  struct stat info;
  if (fstat(handle, &info) != 0) {
    DosFail(errno);
    return false;
  }
  Describe(info, out);
  return true;
}

bool DosStatPath(const char* name, DosFileStatus* out) {
  LastDosError = 0;
  struct stat info;
  if (stat(name, &info) != 0) {
    DosFail(errno, name);
    return false;
  }
  Describe(info, out);
  return true;
}

bool DosGiveOwnerAndMode(const DosFileStatus& status, int handle) {
  LastDosError = 0;
  struct stat info;
  if (fstat(handle, &info) != 0) {
    DosFail(errno);
    return false;
  }
  // The owner first: changing it may clear the set-id bits the mode restores.
  if ((info.st_uid != status.owner || info.st_gid != status.group) &&
      fchown(handle, status.owner, status.group) != 0) {
    DosFail(errno);
    return false;
  }
  if (fchmod(handle, status.mode) != 0) {
    DosFail(errno);
    return false;
  }
  return true;
}

// A false answer leaves LastDosError at 0, even when the path is too long.
bool DosMayWriteDirectoryOf(const char* name) {
  LastDosError = 0;
  const char* slash = std::strrchr(name, '/');
  char directory[kDosPathMax];
  if (!slash) {
    std::strcpy(directory, ".");
  } else {
    // "/a.txt" keeps one character, "/", where a plain difference would give an empty name;
    // "/tmp/a" gives 4, "/tmp".
    size_t length = slash == name ? 1 : static_cast<size_t>(slash - name);
    if (length >= sizeof directory) return false;
    std::memcpy(directory, name, length);
    directory[length] = '\0';
  }
  return access(directory, W_OK | X_OK) == 0;
}

bool DosTruncate(int handle, int64_t size) {
  LastDosError = 0;
  int result;
  do {
    result = ftruncate(handle, static_cast<off_t>(size));
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    DosFail(errno);
    return false;
  }
  return true;
}

int64_t DosClockNow() {
  struct timespec now;
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return 0;
  return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Anything but a regular file yields a default-constructed stamp. LastDosError is set only when
// stat itself failed, not for a directory.
DosFileStamp DosStampOf(const char* name) {
  DosFileStatus status;
  DosFileStamp stamp;
  if (DosStatPath(name, &status) && status.regular) {
    stamp.size = status.size;
    stamp.modified = status.modified;
  }
  return stamp;
}
