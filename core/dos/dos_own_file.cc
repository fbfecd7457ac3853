#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "core/dos/dos.h"
#include "core/dos/dos_internal.h"

namespace {

constexpr uint16_t kAccessDenied = 5;

// A file the editor made for itself: a regular file, not a link, owned by
// this user, with one name and no permission for anybody else.
bool IsOwnPrivateFile(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == geteuid() && info.st_nlink == 1 &&
         (info.st_mode & 077) == 0;
}

}  // namespace

int DosOpenOwn(const char* name, int mode) {
  LastDosError = 0;
  static const int kAccess[] = {O_RDONLY, O_WRONLY, O_RDWR};
  if (mode < DOS_READ || mode > DOS_READWRITE) return DosFailWith(DOS_ERR_INVALID_ACCESS);
  // Non-blocking while opening: a named pipe put in its place must not hang.
  int handle;
  do {
    handle = open(name, kAccess[mode] | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  } while (handle < 0 && errno == EINTR);
  if (handle < 0) return DosFail(errno == ELOOP ? EACCES : errno, name);
  struct stat info;
  int flags = -1;
  if (fstat(handle, &info) != 0 || !IsOwnPrivateFile(info) ||
      (flags = fcntl(handle, F_GETFL)) < 0 || fcntl(handle, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(handle);
    return DosFailWith(kAccessDenied);
  }
  return handle;
}

bool DosResolveLinks(const char* name, char* buffer, size_t size) {
  LastDosError = 0;
  auto fail = [](int error, const char* path) {
    DosFail(error, path);
    return false;
  };
  constexpr int kMostLinks = 40;  // as the system allows in one path
  size_t length = std::strlen(name);
  if (length >= size) return fail(ENAMETOOLONG, nullptr);
  std::memcpy(buffer, name, length + 1);
  for (int links = 0; links < kMostLinks; ++links) {
    struct stat info;
    if (lstat(buffer, &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    char target[kDosPathMax];
    ssize_t n = readlink(buffer, target, sizeof target - 1);
    if (n <= 0) return fail(errno, buffer);
    target[n] = '\0';
    // A relative target is read from the link's own folder.
    size_t folder = 0;
    if (target[0] != '/') {
      const char* slash = std::strrchr(buffer, '/');
      folder = slash ? static_cast<size_t>(slash - buffer) + 1 : 0;
    }
    if (folder + static_cast<size_t>(n) >= size) return fail(ENAMETOOLONG, nullptr);
    std::memcpy(buffer + folder, target, static_cast<size_t>(n) + 1);
  }
  return fail(ELOOP, buffer);
}
