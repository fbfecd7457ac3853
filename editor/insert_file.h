// Merging: a whole text file inserted at the cursor.
#pragma once

// Inserts the file's text as if it were typed (word wrap and overwrite
// mode apply, auto-indent does not); each line end starts a new line. A
// UTF-8 file is converted as loading converts it. The insertion is one
// undo group and stops at the first refused character, keeping what was
// inserted; false then, or when the file cannot be opened.
bool InsertFile(const char* path);
