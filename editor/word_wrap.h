// Word wrap: typing past the wrap column moves the word that crosses it to
// a new line. Lines so keep at most wrapColumn - 1 characters, unless one
// word alone is longer.
#pragma once

// After an insertion in insert mode with the cursor right of the wrap
// column; false when the new line could not be made.
bool WrapAfterInsert();
