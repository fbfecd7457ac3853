/*
 * Finds the entries of one directory that match a wildcard and a set of attributes, one for each
 * call. DosFindFirst ends any earlier search, opens the directory and calls Advance, which offers
 * the dot entries and then the names from readdir to Accept until one passes; DosFindNext goes on
 * from there. There is one search and one result record for the whole program, so a new search
 * drops the old one, and a later hit overwrites the record that DosGetFindData points to.
 */
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "core/dos/dos.h"
#include "core/dos/dos_internal.h"

namespace {

// reserved[0] bits of a found entry.
constexpr uint8_t kFoundLink = 0x01;

// The one directory search: DOS keeps it in the record's reserved bytes.
struct Search {
  DIR* stream = nullptr;
  std::string directory;  // as given, "." when the pattern had none
  std::string wildcard;
  uint16_t attributes = 0;
  int dotsLeft = 0;  // "." and ".." still to report (2, 1 or 0)
};

Search search;
FindData found;

void EndSearch() {
  if (search.stream) closedir(search.stream);
  search.stream = nullptr;
  search.dotsLeft = 0;
}

// Compares device and inode, so the root is recognised under any spelling, such as "/usr/..". A
// failed stat counts as not the root.
bool IsRoot(int directoryHandle) {
  struct stat here, root;
  return fstat(directoryHandle, &here) == 0 && stat("/", &root) == 0 &&
         here.st_dev == root.st_dev && here.st_ino == root.st_ino;
}

// Fills the record when the entry name passes the search; false to skip it.
bool Accept(const char* name) {
  bool dots = std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
  if (std::strlen(name) > static_cast<size_t>(kDosNameMax)) return false;
  if (name[0] == '.' && !dots && !(search.attributes & DOS_ATTR_HIDDEN)) return false;
  if (!DosWildcardMatch(search.wildcard.c_str(), name)) return false;

  // Names are looked up relative to the open directory, so no full path has to be built for each
  // entry.
  int at = dirfd(search.stream);
  struct stat link, info;
  // The first look does not follow a link, to learn that it is one; the second does, so type, size
  // and time are those of the target.
  if (fstatat(at, name, &link, AT_SYMLINK_NOFOLLOW) != 0) return false;
  bool isLink = S_ISLNK(link.st_mode);
  if (!isLink) {
    info = link;
  } else if (fstatat(at, name, &info, 0) != 0) {
    return false;  // dangling link
  }
  if (S_ISDIR(info.st_mode)) {
    if (!(search.attributes & DOS_ATTR_DIRECTORY)) return false;
  } else if (!S_ISREG(info.st_mode)) {
    return false;
  }

  std::memset(&found, 0, sizeof found);
  if (isLink) found.reserved[0] |= kFoundLink;
  // DOS_FIND_NO_READONLY saves the access check for each entry; the file then counts as writable.
  bool mayWrite = (search.attributes & DOS_FIND_NO_READONLY) || faccessat(at, name, W_OK, 0) == 0;
  found.attribute = DosDeriveAttributes(info, mayWrite, name);
  uint32_t stamp = DosPackStamp(info.st_mtime);
  found.time = static_cast<uint16_t>(stamp);
  found.date = static_cast<uint16_t>(stamp >> 16);
  if (S_ISREG(info.st_mode)) {
    // The field has 32 bits, so a 5 GiB file reports 0xFFFFFFFF instead of a wrapped size.
    found.size = info.st_size > 0xFFFFFFFF ? 0xFFFFFFFF : static_cast<uint32_t>(info.st_size);
  }
  std::strcpy(found.name, name);
  return true;
}

bool Advance() {
  while (search.dotsLeft > 0) {
    // Compared before it is decremented: 2 gives "." and 1 gives "..".
    const char* name = search.dotsLeft-- == 2 ? "." : "..";
    if (Accept(name)) return true;
  }
  while (search.stream) {
    // readdir returns null both at the end and on an error; only an errno cleared beforehand tells
    // them apart.
    errno = 0;
    dirent* entry = readdir(search.stream);
    if (!entry) {
      int error = errno;
      EndSearch();
      if (error != 0) DosFail(error);
      return false;
    }
    const char* name = entry->d_name;
    // The dot entries were already reported through dotsLeft, or left out on purpose for the root.
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    if (Accept(name)) return true;
  }
  return false;
}

}  // namespace

bool DosFindFirst(const char* pattern, uint16_t attributes) {
  LastDosError = 0;
  EndSearch();
  const char* slash = std::strrchr(pattern, '/');
  if (slash) {
    search.directory.assign(pattern, slash == pattern ? 1 : slash - pattern);
    search.wildcard = slash + 1;
  } else {
    search.directory = ".";
    search.wildcard = pattern;
  }
  search.attributes = attributes;
  search.stream = opendir(search.directory.c_str());
  if (!search.stream) {
    int error = errno;
    DosFailWith(error == ENOENT || error == ENOTDIR ? 3 : DosErrorFromErrno(error));
    return false;
  }
  bool dots = (attributes & DOS_ATTR_DIRECTORY) && !IsRoot(dirfd(search.stream));
  search.dotsLeft = dots ? 2 : 0;
  if (Advance()) return true;
  // Advance stores a code only for a read error, so 0 here means that nothing matched.
  if (LastDosError == 0) LastDosError = DOS_ERR_FILE_NOT_FOUND;
  return false;
}

bool DosFindNext() {
  LastDosError = 0;
  if (Advance()) return true;
  if (LastDosError == 0) LastDosError = DOS_ERR_NO_MORE_FILES;
  return false;
}

void DosFindClose() {
  EndSearch();
}

FindData* DosGetFindData() {
  return &found;
}

bool DosFindIsLink(const FindData* entry) {
  return entry->reserved[0] & kFoundLink;
}
