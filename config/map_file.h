// The map file as the template expansion reads it: lines addressed by their
// byte offset, from a copy in memory when the file is smaller than 64 KB,
// else from the file itself. A line ends at LF; a CR before it is dropped.
#pragma once

#include <cstddef>
#include <cstdint>

// Longest map line kept whole; a longer one is reported as too long.
constexpr int kMapLineMax = 250;

class MapFile {
 public:
  MapFile() = default;
  ~MapFile() { Close(); }
  MapFile(const MapFile&) = delete;
  MapFile& operator=(const MapFile&) = delete;

  // False, with LastDosError set, when the file cannot be opened or read.
  bool Open(const char* path);
  void Close();
  bool InMemory() const { return text_ != nullptr; }

  // Reads the line at offset into line (kMapLineMax + 1 bytes); tooLong
  // tells a line longer than kMapLineMax (its start is kept). Returns the
  // offset of the next line, or -1 at the end of the file or on an error.
  int64_t ReadLine(int64_t offset, char* line, bool* tooLong);

  // The offset of the line after the first header ("[" ... "]") whose text
  // after '[' begins with name (its leading blanks skipped; letters compare
  // regardless of case), or -1.
  int64_t FindSection(const char* name);

 private:
  bool ByteAt(int64_t offset, uint8_t* byte);

  int handle_ = -1;
  char* text_ = nullptr;
  uint32_t size_ = 0;
  // The window of the file on disk that the last read filled.
  uint8_t window_[512];
  int64_t windowStart_ = -1;
  int32_t windowLength_ = 0;
};

// Whether line is a section header: '[' first, ']' last (blanks after it
// are allowed).
bool IsSectionHeader(const char* line);
