// The one clipboard. A stream clipboard holds part of one line; a
// multi-line clipboard holds one record per line, in memory while its
// records take at most 16 bytes and in the clipboard file otherwise. The
// records have the shape of line records (editor/clipboard_record.h), so
// that whole middle lines are copied as they are stored.
#pragma once

#include <cstdint>

#include "core/console/console.h"
#include "editor/clipboard_file.h"
#include "editor/clipboard_record.h"
#include "storage/text_codes.h"

extern ClipboardHeader Clipboard;
// The codes of the text the clipboard holds (those of the buffer it was
// copied from): a paste gives their characters the codes of the buffer it
// goes into, and refuses when that buffer has none left for one.
extern TextCodes ClipboardCodes;

// Empties the clipboard and frees its memory copy (the file stays).
void ClipboardClear();

// The region into the clipboard; the region is cleared (Copy) or deleted
// (Cut). "Invalid Argument" without a region.
int Copy(KeyCode key, int count);
int Cut(KeyCode key, int count);
// Inserts the clipboard; Paste leaves the cursor before the text, Paste
// after (ctrl+j) puts it after the text.
int Paste(KeyCode key, int count);
int PasteAfter(KeyCode key, int count);
