/*
 * Copies extended attributes from a path to an open file: ListNames fetches the names, then each
 * value is read and set in turn. The first failure ends the copy with LastDosError set, and
 * attributes already set stay.
 */
#include <errno.h>
#include <sys/xattr.h>

#include <cstring>
#include <vector>

#include "core/dos/dos.h"
#include "core/dos/dos_internal.h"

namespace {

// The names listed for path, each NUL-terminated; false when they cannot
// be read (a file system without them lists none).
bool ListNames(const char* path, std::vector<char>& names) {
  // The size is asked first and the list read second; if it grew in between, both steps run again.
  for (;;) {
    ssize_t size = listxattr(path, nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) {
        names.clear();
        return true;
      }
      DosFail(errno);
      return false;
    }
    names.resize(static_cast<size_t>(size));
    if (size == 0) return true;
    ssize_t got = listxattr(path, names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<size_t>(got));
      return true;
    }
    if (errno != ERANGE) {  // ERANGE: the list grew meanwhile
      DosFail(errno);
      return false;
    }
  }
}

}  // namespace

bool DosCopyExtendedAttributes(const char* from, int handle) {
  LastDosError = 0;
  std::vector<char> names;
  if (!ListNames(from, names)) return false;
  std::vector<char> value;
  for (size_t at = 0; at < names.size();) {
    const char* name = names.data() + at;
    // Steps over the name and its NUL: with "user.a" and "user.b" the offsets run 0, 7, 14.
    at += std::strlen(name) + 1;
    ssize_t size = getxattr(from, name, nullptr, 0);
    if (size < 0) {
      DosFail(errno);
      return false;
    }
    // The extra byte keeps the size above 0 for an empty value, as getxattr given size 0 only
    // reports the length.
    value.resize(static_cast<size_t>(size) + 1);
    size = getxattr(from, name, value.data(), value.size());
    if (size < 0 || fsetxattr(handle, name, value.data(), static_cast<size_t>(size), 0) != 0) {
      DosFail(errno);
      return false;
    }
  }
  return true;
}
