// The status line's text for a problem of the log: "file(line):text",
// the line counted from 1. The text is never cut while the file part can
// give way: first the file's name is shortened, then left out; text that
// still does not fit the 79 columns ends with "...".
#pragma once

#include <cstdint>
#include <string>

// line null: the problem has none. Text beyond code page 437 is shown in
// it where it converts.
std::string ProblemMessage(const std::string& file, const uint32_t* line, const std::string& text);
