// Replacing the match under the cursor.
#pragma once

#include <cstddef>
#include <cstdint>

// Replaces the length characters of the match at the cursor by
// replacement and leaves the cursor where the next search in the options'
// direction must start: after the replacement going down; going up, far
// enough left that a whole match fits before the replaced text (at the
// end of the previous line when this line has no room; column 0 of the
// first line when nothing is left before it). False when the buffer is
// read-only or the line would grow beyond the longest a line may be
// ("Line %d too long"): the line is unchanged then.
bool ReplaceAtCursor(size_t length, const char* search, const char* replacement, uint16_t options);
