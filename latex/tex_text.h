// Reading LaTeX source text: comments, brace groups, command names. Text
// is a line or a whole file as bytes; positions are byte offsets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The offset of the '%' that starts the line's comment (one not escaped by
// an odd number of backslashes), or the line's length.
size_t CommentStart(std::string_view line);
// Letters of a command name (TeX's category 11): ASCII letters and '@'.
inline bool CommandLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '@';
}
// The command name after the backslash at text[at]: letters, or a single
// other character; empty at the end of the text.
std::string_view CommandNameAt(std::string_view text, size_t at);
// Skips blanks, tabs and line ends from pos.
size_t SkipBlanks(std::string_view text, size_t pos);
// At text[*pos] == open: the contents up to the matching close (escaped
// braces do not count), *pos then after the close. False, *pos unchanged,
// when no group starts there or it does not close within limit bytes.
bool ReadGroup(std::string_view text, size_t* pos, std::string* contents, char open = '{',
               char close = '}', size_t limit = 1 << 20);
// Collapses runs of blanks and line ends into one blank and trims the ends.
std::string Squeeze(std::string_view text);
// The lines of a text, their ends ("\n" or "\r\n") dropped.
std::vector<std::string> TextLines(std::string_view text);
