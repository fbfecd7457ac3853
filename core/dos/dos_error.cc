#include "core/dos/dos.h"
#include "core/dos/dos_error_table.h"

// POSIX keeps no error record of its own beyond errno, which no call resets
// on success; the last error is the one this layer stored.
uint16_t DosLastError() {
  return LastDosError;
}

DosErrorRecord* DosErrorInfo(int code) {
  static DosErrorRecord info;
  if (code == -1) code = DosLastError();
  if (code < 0 || code >= kDosErrorTableSize) code = DOS_ERR_INVALID_FUNCTION;
  info = DosErrorTable[code];
  info.code = static_cast<uint16_t>(code);
  return &info;
}
