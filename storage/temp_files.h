// The editor's temporary files: virtual files, the clipboard file and the
// response file of the last command, each named in a slot of the store so
// that it can be deleted at the final exit or on the next first start.
#pragma once

#include <cstddef>

// The directory of the temporary files (TMP, else TMPDIR, else /tmp, set at
// start-up); it ends in '/', which SetTempDirectory appends when missing.
// Empty until then (and after SetTempDirectory("")).
const char* TempDirectory();
void SetTempDirectory(const char* path);

// Whether the store slot id names a temporary file (25-44, 65, 163, 164;
// 163 is the image of unsaved edits kept against a crash).
bool IsTempFileSlot(int id);
// Whether name is one this editor gives its temporary files: "pw%06x.tmp"
// (six lower-case hexadecimal digits) directly in the temporary directory.
// A profile is outside input: a name it holds is deleted or rewritten only
// when it has this form.
bool IsTempFileName(const char* name);
// Deletes name when it is a temporary file's name (IsTempFileName); any
// other file is left alone. False when nothing was deleted.
bool DeleteTempFile(const char* name);
// Creates a new temporary file "pw%06x.tmp" in the temporary directory,
// counting from 0x428a0 past names that exist or that a temporary-file
// slot holds; it is created anew with mode 0600, so a name someone else
// placed (a file or a link) is passed over too. Stores the name in
// buffer; returns the handle, or -1 when no name is left or the directory
// refuses the file.
int CreateTempFile(char* buffer, size_t size);
