#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "core/dos/dos.h"
#include "core/dos/dos_internal.h"

namespace {

// Counts above this do not fit the 32-bit signed result.
constexpr uint32_t kMaxTransfer = INT32_MAX;

int OpenFile(const char* name, int flags, mode_t mode) {
  int handle;
  do {
    handle = open(name, flags | O_CLOEXEC, mode);
  } while (handle < 0 && errno == EINTR);
  if (handle < 0) return DosFail(errno, name);
  return handle;
}

// Calls of each kind still to succeed before the injected fault; -1: none.
int faultAfter[2] = {-1, -1};

bool Faulted(DosFault call) {
  int& left = faultAfter[static_cast<int>(call)];
  if (left < 0) return false;
  if (left == 0) return true;
  --left;
  return false;
}

}  // namespace

int DosCreate(const char* name, uint16_t attributes) {
  LastDosError = 0;
  if (attributes & (DOS_ATTR_DIRECTORY | DOS_ATTR_VOLUME)) {
    return DosFailWith(DOS_ERR_ACCESS_DENIED);
  }
  mode_t mode = (attributes & DOS_ATTR_READONLY) ? 0444 : 0666;
  return OpenFile(name, O_RDWR | O_CREAT | O_TRUNC, mode);
}

int DosCreateNew(const char* name) {
  LastDosError = 0;
  // O_EXCL also fails on a symbolic link, dangling or not.
  return OpenFile(name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
}

int DosOpen(const char* name, int mode) {
  LastDosError = 0;
  static const int kAccess[] = {O_RDONLY, O_WRONLY, O_RDWR};
  if (mode < DOS_READ || mode > DOS_READWRITE) return DosFailWith(DOS_ERR_INVALID_ACCESS);
  // Non-blocking while opening, so that a named pipe without a writer does not
  // hang the program; reads and writes block again afterwards.
  int handle = OpenFile(name, kAccess[mode] | O_NONBLOCK, 0);
  if (handle < 0) return -1;
  struct stat info;
  int error = 0;
  if (fstat(handle, &info) != 0) {
    error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    error = EISDIR;
  }
  if (error != 0) {
    close(handle);
    return DosFail(error);
  }
  int flags = fcntl(handle, F_GETFL);
  if (flags < 0 || fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    error = errno;
    close(handle);
    return DosFail(error);
  }
  return handle;
}

bool DosExists(const char* name, int mode) {
  int handle = DosOpen(name, mode);
  if (handle < 0) return false;
  DosClose(handle);
  return true;
}

int DosClose(int handle) {
  LastDosError = 0;
  // On Linux the descriptor is gone even when close reports EINTR.
  if (close(handle) != 0 && errno != EINTR) return DosFail(errno);
  return 0;
}

int32_t DosRead(int handle, void* buffer, uint32_t count) {
  LastDosError = 0;
  if (count > kMaxTransfer) count = kMaxTransfer;
  auto* bytes = static_cast<char*>(buffer);
  uint32_t done = 0;
  while (done < count) {
    ssize_t got = read(handle, bytes + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return DosFail(errno);
    if (got == 0) break;
    done += static_cast<uint32_t>(got);
  }
  return static_cast<int32_t>(done);
}

void DosInjectFault(DosFault call, int n) {
  faultAfter[static_cast<int>(call)] = n;
}

int32_t DosWrite(int handle, const void* buffer, uint32_t count) {
  LastDosError = 0;
  if (Faulted(DosFault::WRITE)) return DosFail(EIO);
  if (count > kMaxTransfer) count = kMaxTransfer;
  const auto* bytes = static_cast<const char*>(buffer);
  uint32_t done = 0;
  while (done < count) {
    ssize_t put = write(handle, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    // A full disk, a full quota or the file-size limit: the caller sees the
    // short count, as DOS reports a full disk.
    if (put < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) break;
    if (put < 0) return DosFail(errno);
    if (put == 0) break;
    done += static_cast<uint32_t>(put);
  }
  return static_cast<int32_t>(done);
}

int32_t DosSeek(int handle, int32_t offset, int origin) {
  LastDosError = 0;
  static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (origin < DOS_SEEK_SET || origin > DOS_SEEK_END) return DosFailWith(DOS_ERR_INVALID_FUNCTION);
  off_t position = lseek(handle, offset, kWhence[origin]);
  if (position < 0) return DosFail(errno);
  if (position > INT32_MAX) return DosFailWith(DOS_ERR_INVALID_FUNCTION);
  return static_cast<int32_t>(position);
}

bool DosCommit(int handle) {
  LastDosError = 0;
  if (Faulted(DosFault::COMMIT)) {
    DosFail(EIO);
    return false;
  }
  // EINVAL: the handle is a pipe or a device, which keeps nothing to flush.
  if (fsync(handle) != 0 && errno != EINVAL) {
    DosFail(errno);
    return false;
  }
  return true;
}

bool DosStartCommit(int handle) {
  LastDosError = 0;
  if (sync_file_range(handle, 0, 0, SYNC_FILE_RANGE_WRITE) != 0) {
    DosFail(errno);
    return false;
  }
  return true;
}

bool DosCopyPermissions(const char* name, int handle) {
  LastDosError = 0;
  struct stat info;
  if (stat(name, &info) != 0) {
    DosFail(errno, name);
    return false;
  }
  if (fchmod(handle, info.st_mode & 0777) != 0) {
    DosFail(errno);
    return false;
  }
  return true;
}
