// The text of one line as the editor works on it: a growable string of
// text characters, as long as the line is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// One character of the text as the buffer holds it: a byte today.
using TextChar = char;
using TextLine = std::basic_string<TextChar>;
using TextView = std::basic_string_view<TextChar>;

// The screen cells character c takes, 1 or 2 (a tab in a TextLine is
// blanks already); one for every character today.
int CharCells(TextChar c);
// The cells text takes.
uint32_t TextCells(TextView text);
// The cell where column starts; past the end one cell per column.
uint32_t CellOfColumn(TextView text, uint32_t column);
// The column whose cells hold cell (the lead of a wide character for its
// right half); past the end one column per cell. *lead: its first cell.
uint32_t ColumnAtCell(TextView text, uint32_t cell, uint32_t* lead = nullptr);

// The bytes a line's record holds for n characters of text, appended to
// out; one byte a character today.
void EncodeTextLine(const TextChar* text, size_t n, std::string* out);
// The characters of a record's bytes as they stand (tabs and NULs too),
// appended to out.
void DecodeTextLine(std::string_view bytes, TextLine* out);
// The same, returned.
std::string TextBytes(const TextChar* text, size_t n);
inline std::string TextBytes(const TextLine& text) {
  return TextBytes(text.data(), text.size());
}
TextLine TextOf(std::string_view bytes);
// The bytes of the one character that bytes start with (as EncodeTextLine
// writes it; one today); 0 for no bytes.
size_t CharacterBytes(std::string_view bytes);

// A line's characters one byte each, for the scans of LaTeX's syntax,
// which is ASCII, that report columns of the line: ASCII as itself, any
// other character as the byte 0x80 (one byte a character: the text as it
// is).
std::string NarrowText(const TextChar* text, size_t n);
inline std::string NarrowText(const TextLine& text) {
  return NarrowText(text.data(), text.size());
}
// The same without a copy while a character is a byte: valid while the
// line is unchanged.
class NarrowLine {
 public:
  explicit NarrowLine(const TextLine& text);
  NarrowLine(const NarrowLine&) = delete;
  NarrowLine& operator=(const NarrowLine&) = delete;
  const char* c_str() const { return data_; }
  std::string_view view() const { return {data_, size_}; }

 private:
  std::string copy_;
  const char* data_;
  size_t size_;
};
