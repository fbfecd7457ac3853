// The editor's temporary files: virtual files, the clipboard file and the
// response file of the last command, each named in a slot of the store so
// that it can be deleted at the final exit or on the next first start.
#pragma once

// Whether the store slot id names a temporary file (25-44, 65, 164).
bool IsTempFileSlot(int id);
// Deletes every file named in a temporary-file slot and empties the slot.
void DeleteTempFiles();
