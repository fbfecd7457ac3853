// The clipboard file: a temporary file named in VarStore 65 holding the
// header (flags, the low words of size and lines, then their high words
// where a file of 16-bit counts has its address field of 0; all
// little-endian) and then the records. It carries large clipboards, and
// every clipboard across the editor's restarts by the launcher.
#pragma once

#include <cstddef>

#include "editor/clipboard.h"

// The file named in VarStore 65 opened for writing, else a new temporary
// file whose name is stored there; -1 when neither can be had.
int OpenClipboardFileForWriting();
bool WriteClipboardHeader(int handle, const ClipboardHeader& header);
// CLIP_CODES when codes hold anything a file must keep.
uint16_t ClipboardCodesFlag(const TextCodes& codes);
// After the records: the codes, when flags has CLIP_CODES.
bool WriteClipboardCodes(int handle, uint16_t flags, const TextCodes& codes);
// Reads a header (data left null); false on a short read.
bool ReadClipboardHeader(int handle, ClipboardHeader& header);

// Before the editor hands over to the launcher: a clipboard held in
// memory is written to the file (an empty one deletes it). False after
// "Could not save clipboard.".
bool ClipboardSave();
// At start-up: the clipboard of the run before, when VarStore 65 names
// its file. A file that cannot be read is reported and forgotten.
void ClipboardLoad();
// The clipboard line of the memory information; returns its length.
int ClipboardSummary(char* out, size_t size);
