#include <errno.h>
#include <unistd.h>

#include "core/dos/dos.h"
#include "core/dos/dos_internal.h"

namespace {

// Reads into buffer, retrying on signals; -1 after storing the error.
ssize_t ReadSome(int handle, char* buffer, size_t count) {
  ssize_t got;
  do {
    got = read(handle, buffer, count);
  } while (got < 0 && errno == EINTR);
  if (got < 0) DosFail(errno);
  return got;
}

}  // namespace

// A file is read in blocks and the position set back to just after the line.
// A pipe, which cannot seek, is read byte by byte: there a lone CR swallows
// the byte after it, as the single-byte reader always did, and a line that
// fills the buffer leaves its terminator for the next call.
int DosReadLine(int handle, char* buffer, int max) {
  LastDosError = 0;
  if (max < 2) return DosFailWith(DOS_ERR_INVALID_PARAMETER);
  bool canSeek = lseek(handle, 0, SEEK_CUR) >= 0;
  int capacity = max - 1;
  int stored = 0;
  char block[512];
  for (;;) {
    if (!canSeek && stored == capacity) break;  // a pipe cannot give a byte back
    // Room for the rest of the line plus its CR LF, so that a line that just
    // fills the buffer still takes its terminator.
    size_t want = canSeek ? static_cast<size_t>(capacity - stored) + 2 : 1;
    if (want > sizeof block) want = sizeof block;
    ssize_t got = ReadSome(handle, block, want);
    if (got < 0) return -1;
    if (got == 0) break;
    ssize_t used = 0;
    int result = -1;
    while (used < got && result < 0) {
      char byte = block[used++];
      if (byte == '\n') {
        result = stored + 1;
      } else if (byte == '\r') {
        if (used == got) {
          used = got = ReadSome(handle, block, 1);
          if (got < 0) return -1;
          if (got == 1 && block[0] != '\n') used = 0;
        } else if (block[used] == '\n') {
          used++;
        }
        result = stored + 1;
      } else if (stored == capacity) {
        used--;
        result = stored;
      } else {
        buffer[stored++] = byte;
      }
    }
    if (canSeek && used < got && lseek(handle, used - got, SEEK_CUR) < 0) {
      return DosFail(errno);
    }
    if (result >= 0) {
      buffer[stored] = '\0';
      return result;
    }
  }
  buffer[stored] = '\0';
  return stored;
}
