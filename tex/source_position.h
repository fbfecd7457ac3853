// Where a line and column TeX reports lie in the editor's buffer of that
// file. The editor counts lines from 0 (a line of the file is a line of
// the buffer), counts a UTF-8 character as one column and expands tabs to
// stops of 8; TeX counts lines from 1 and shows the source bytes it had
// read when it stopped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "storage/text_codes.h"

struct TexLogEntry;

struct SourcePosition {
  uint32_t line = 0;    // buffer line
  uint32_t column = 0;  // editor column, 0 when unknown
};

// One source file read whole, kept while the viewer steps through entries
// of the same file.
class SourceLines {
 public:
  // Reads path unless it is the file already held; false when it cannot be
  // read (positions are then computed as if every line were short).
  bool Use(const char* path);
  void Forget();

  // The buffer position of the entry's line (entry.texLine, from 1), with
  // the column just after the text TeX had read when the entry carries an
  // error context that matches the source line.
  SourcePosition Locate(const TexLogEntry& entry) const;

 private:
  // Byte offset in line index of the end of what TeX had read, or -1.
  long MatchContext(uint32_t index, const TexLogEntry& entry) const;
  // Characters of the bytes [from, to): UTF-8 characters in a UTF-8 file.
  uint32_t Characters(size_t from, size_t to) const;

  std::string path_;
  bool valid_ = false;
  bool utf8_ = false;
  TextCodes codes_;  // those the editor gives the characters beyond code page 437
  std::vector<char> bytes_;
  // Line i is bytes_[starts_[i], ends_[i]) without its line end.
  std::vector<size_t> starts_;
  std::vector<size_t> ends_;
};
