// The text of one line as the editor works on it: a growable string of
// text characters, as long as the line is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// One character of the text as the buffer holds it: a byte today.
using TextChar = char;
using TextLine = std::basic_string<TextChar>;

// The bytes a line's record holds for n characters of text, appended to
// out; one byte a character today.
void EncodeTextLine(const TextChar* text, size_t n, std::string* out);
// The characters of a record's bytes as they stand (tabs and NULs too),
// appended to out.
void DecodeTextLine(std::string_view bytes, TextLine* out);
