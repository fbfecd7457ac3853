// The text of one line as the editor works on it: a growable string of
// text characters, as long as the line is.
#pragma once

#include <string>

// One character of the text as the buffer holds it: a byte today.
using TextChar = char;
using TextLine = std::basic_string<TextChar>;
