// The one clipboard. A stream clipboard holds part of one line; a
// multi-line clipboard holds one record per line, in memory while its
// records take at most 16 bytes and in the clipboard file otherwise. The
// records have the shape of line records (kind byte, length byte, the
// characters), so that whole middle lines are copied as they are stored.
#pragma once

#include <cstdint>

#include "core/console/console.h"
#include "storage/text_codes.h"
#include "core/varstore.h"

enum : uint16_t {
  CLIP_EMPTY = 0x01,
  CLIP_IN_FILE = 0x02,  // the records are in the clipboard file, not in memory
  CLIP_STREAM = 0x08,   // one partial line
  CLIP_CODES = 0x10,    // in the file: the text's codes follow the records
};

// Record kinds: every record is kind 2 but the last of a multi-line one;
// a record whose line goes on in the next one without a line end (a piece
// of a long line) is kind 3.
enum : uint8_t { CLIP_RECORD_LAST = 0, CLIP_RECORD = 2, CLIP_RECORD_JOINED = 3 };

// Also the first 10 bytes of the clipboard file: flags, the low words of
// size and lines, then their high words where the memory address once was
// (a file written with 16-bit counts reads 0 there).
struct ClipboardHeader {
  uint16_t flags;
  uint32_t size;   // bytes of records
  uint32_t lines;  // records of a multi-line clipboard
  uint8_t* data;   // the memory copy of the records
};
constexpr int kClipboardHeaderBytes = 10;
// VarStore slot naming the clipboard file.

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
