// The clipboard across the editor's restarts by the launcher: written to
// its file before a hand-over, read back at start-up.
#pragma once

#include <cstddef>

// Before the editor hands over to the launcher: a clipboard held in
// memory is written to the file (an empty one deletes it). False after
// "Could not save clipboard.".
bool ClipboardSave();
// At start-up: the clipboard of the run before, when kVarClipboardFile names
// its file. A file that cannot be read is reported and forgotten.
void ClipboardLoad();
// The clipboard line of the memory information; returns its length.
int ClipboardSummary(char* out, size_t size);
