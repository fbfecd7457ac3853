/*
 * Reads a text file line by line at byte offsets and finds its section headers. Open either copies
 * a small file into memory and closes it, or keeps the handle. ByteAt hides that difference, and
 * ReadLine and FindSection are built on it alone. Offsets returned by one call are passed to the
 * next, so no read position is shared between nested section reads.
 */
#include "config/map_file.h"

#include <cctype>
#include <cstring>

#include "core/dos/dos.h"
#include "core/heap.h"

namespace {

constexpr int32_t kInMemoryLimit = 64 * 1024;

}  // namespace

bool IsSectionHeader(const char* line) {
  size_t length = std::strlen(line);
  while (length > 0 && (line[length - 1] == ' ' || line[length - 1] == '\t')) --length;
  return length >= 2 && line[0] == '[' && line[length - 1] == ']';
}

bool MapFile::Open(const char* path) {
  Close();
  handle_ = DosOpen(path, DOS_READ);
  if (handle_ < 0) return false;
  int32_t size = DosSeek(handle_, 0, DOS_SEEK_END);
  if (size < 0 || DosSeek(handle_, 0, DOS_SEEK_SET) < 0) {
    Close();
    return false;
  }
  size_ = static_cast<uint32_t>(size);
  if (size < kInMemoryLimit) {
    // The extra byte keeps the allocation non-empty for a file of size 0.
    text_ = static_cast<char*>(MemAlloc(static_cast<size_t>(size) + 1));
    if (text_ && DosRead(handle_, text_, size_) == size) {
      DosClose(handle_);
      handle_ = -1;
      return true;
    }
    // Without memory or a full read the file is read through the window instead, so the handle
    // must stay open.
    MemFree(text_);
    text_ = nullptr;
    if (DosSeek(handle_, 0, DOS_SEEK_SET) < 0) {
      Close();
      return false;
    }
  }
  return true;
}

void MapFile::Close() {
  if (handle_ >= 0) DosClose(handle_);
  handle_ = -1;
  MemFree(text_);
  text_ = nullptr;
  windowStart_ = -1;
  windowLength_ = 0;
}

bool MapFile::ByteAt(int64_t offset, uint8_t* byte) {
  if (offset < 0 || offset >= size_) return false;
  if (text_) {
    *byte = static_cast<uint8_t>(text_[offset]);
    return true;
  }
  if (windowStart_ < 0 || offset < windowStart_ || offset >= windowStart_ + windowLength_) {
    // Marked invalid until the read succeeds, so that a failure cannot leave the old bounds over
    // changed bytes.
    windowStart_ = -1;
    if (DosSeek(handle_, static_cast<int32_t>(offset), DOS_SEEK_SET) < 0) return false;
    int32_t got = DosRead(handle_, window_, sizeof window_);
    if (got <= 0) return false;
    windowStart_ = offset;
    windowLength_ = got;
  }
  *byte = window_[offset - windowStart_];
  return true;
}

int64_t MapFile::ReadLine(int64_t offset, char* line, bool* tooLong) {
  int length = 0;
  *tooLong = false;
  uint8_t c;
  if (!ByteAt(offset, &c)) {
    line[0] = '\0';
    return -1;
  }
  while (ByteAt(offset, &c)) {
    ++offset;
    if (c == '\n') break;
    // Surplus characters are dropped but still consumed, so the returned offset is the start of
    // the next line.
    if (length < kMapLineMax)
      line[length++] = static_cast<char>(c);
    else
      *tooLong = true;
  }
  // A CR that ended the line is no part of it (the one of CR LF).
  if (length > 0 && line[length - 1] == '\r' && !*tooLong) --length;
  line[length] = '\0';
  return offset;
}

int64_t MapFile::FindSection(const char* name) {
  while (*name == ' ' || *name == '\t') ++name;
  size_t length = std::strlen(name);
  char line[kMapLineMax + 1];
  bool tooLong;
  for (int64_t offset = 0; offset >= 0;) {
    int64_t next = ReadLine(offset, line, &tooLong);
    if (next < 0) return -1;
    // Only the beginning has to match: "print" also finds "[Printer]" if that header comes first,
    // so the order of sections matters.
    if (IsSectionHeader(line) && std::strlen(line + 1) >= length) {
      bool same = true;
      for (size_t i = 0; same && i < length; ++i) {
        same = std::tolower(static_cast<unsigned char>(line[1 + i])) ==
               std::tolower(static_cast<unsigned char>(name[i]));
      }
      if (same) return next;
    }
    offset = next;
  }
  return -1;
}
