// The editor's temporary files: virtual files, the clipboard file and the
// response file of the last command, each named in a slot of the store so
// that it can be deleted at the final exit or on the next first start.
#pragma once

#include <cstddef>

// The directory of the temporary files (TMP, else TMPDIR, else /tmp, set at
// start-up); it ends in '/', which SetTempDirectory appends when missing.
const char* TempDirectory();
void SetTempDirectory(const char* path);

// Whether the store slot id names a temporary file (25-44, 65, 164).
bool IsTempFileSlot(int id);
// Deletes every file named in a temporary-file slot and empties the slot.
void DeleteTempFiles();
// Creates a new temporary file "pw%06x.tmp" in the temporary directory,
// counting from 0x428a0 past names that exist or that a temporary-file
// slot holds; it is created anew with mode 0600, so a name someone else
// placed (a file or a link) is passed over too. Stores the name in
// buffer; returns the handle, or -1 when no name is left or the directory
// refuses the file.
int CreateTempFile(char* buffer, size_t size);
