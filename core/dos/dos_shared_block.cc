/*
 * Maps an already open file, given by its descriptor number in decimal text, as shared memory; a
 * failure records an error and returns null.
 */
#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <climits>

#include "core/dos/dos.h"
#include "core/dos/dos_internal.h"

namespace {

// A plain decimal descriptor number: digits only, no sign, no blanks.
int ParseDescriptor(const char* text) {
  if (!text || !*text) return -1;
  long value = 0;
  for (const char* c = text; *c; c++) {
    if (*c < '0' || *c > '9') return -1;
    value = value * 10 + (*c - '0');
    if (value > INT_MAX) return -1;
  }
  return static_cast<int>(value);
}

}  // namespace

uint8_t* DosAttachSharedBlock(const char* notation, size_t size) {
  LastDosError = 0;
  int handle = ParseDescriptor(notation);
  if (handle < 0 || size == 0) {
    DosFailWith(DOS_ERR_INVALID_PARAMETER);
    return nullptr;
  }
  struct stat info;
  if (fstat(handle, &info) != 0) {
    DosFail(errno);
    return nullptr;
  }
  // Touching a mapped page wholly past the file's end raises SIGBUS, so a file shorter than size
  // is refused.
  if (!S_ISREG(info.st_mode) || info.st_size < 0 || static_cast<size_t>(info.st_size) < size) {
    DosFailWith(DOS_ERR_INVALID_PARAMETER);
    return nullptr;
  }
  void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, handle, 0);
  if (block == MAP_FAILED) {
    DosFail(errno);
    return nullptr;
  }
  // The mapping does not need the descriptor to stay open, so programs started by exec need not
  // inherit it.
  if (fcntl(handle, F_SETFD, FD_CLOEXEC) != 0) {
    DosFail(errno);
    munmap(block, size);
    return nullptr;
  }
  return static_cast<uint8_t*>(block);
}
