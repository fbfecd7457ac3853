// The clipboard file: a temporary file named in kVarClipboardFile holding the
// header (flags, the low words of size and lines, then their high words
// where a file of 16-bit counts has its address field of 0; all
// little-endian) and then the records. It carries large clipboards, and
// every clipboard across the editor's restarts by the launcher.
#pragma once

#include <cstddef>
#include <cstdint>

#include "storage/text_codes.h"

enum : uint16_t {
  CLIP_EMPTY = 0x01,
  CLIP_IN_FILE = 0x02,  // the records are in the clipboard file, not in memory
  CLIP_STREAM = 0x08,   // one partial line
  CLIP_CODES = 0x10,    // in the file: the text's codes follow the records
};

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

// The file named in kVarClipboardFile opened for writing, else a new temporary
// file whose name is stored there; -1 when neither can be had.
int OpenClipboardFileForWriting();
bool WriteClipboardHeader(int handle, const ClipboardHeader& header);
// CLIP_CODES when codes hold anything a file must keep.
uint16_t ClipboardCodesFlag(const TextCodes& codes);
// After the records: the codes, when flags has CLIP_CODES.
bool WriteClipboardCodes(int handle, uint16_t flags, const TextCodes& codes);
// Reads a header (data left null); false on a short read.
bool ReadClipboardHeader(int handle, ClipboardHeader& header);
// The codes after size bytes of records; false when they cannot be read.
bool ReadClipboardCodes(int handle, uint32_t size, TextCodes& codes);
