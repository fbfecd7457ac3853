// Comments in TeX text: from an unescaped % to the end of its line.
#pragma once

// Where the comment of text begins: a % after an even number of
// backslashes ("\%" is a percent sign, "\\%" a line break and then a
// comment); null when there is none.
const char* CommentStart(const char* text);
