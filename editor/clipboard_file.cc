/*
 * Turns the clipboard's header and text codes into fixed little-endian bytes and back, and finds
 * or makes the file they live in. A writer opens the file, then writes the header, the records and
 * the codes in that order, since each write goes on where the last one ended. Reading the codes
 * seeks by the size from the header, so the header has to be read first.
 */
#include "editor/clipboard_file.h"

#include <cstdio>
#include <cstring>

#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "core/varstore.h"
#include "storage/temp_files.h"

namespace {

void PutWord(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

uint16_t GetWord(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

int OpenClipboardFileForWriting() {
  // Rewritten only while it is still the file this editor made: a link or
  // another file put in its place is left alone and a new file is made.
  const char* path = VarGetString(kVarClipboardFile);
  if (IsTempFileName(path)) {
    int handle = DosOpenOwn(path, DOS_WRITE);
    if (handle >= 0) return handle;
  }
  char name[kDosPathMax];
  int handle = CreateTempFile(name, sizeof name);
  if (handle < 0) return -1;
  // A file whose name could not be stored would never be found again, so it is closed and deleted
  // at once.
  if (!VarSetString(kVarClipboardFile, name)) {
    DosClose(handle);
    DosDelete(name);
    return -1;
  }
  return handle;
}

bool WriteClipboardHeader(int handle, const ClipboardHeader& header) {
  uint8_t bytes[kClipboardHeaderBytes] = {};
  PutWord(bytes, header.flags);
  // Each count is split into two words: a size of 70000 (0x11170) puts 70 11 in bytes 2 and 3, and
  // 01 00 in bytes 6 and 7.
  PutWord(bytes + 2, static_cast<uint16_t>(header.size));
  PutWord(bytes + 4, static_cast<uint16_t>(header.lines));
  PutWord(bytes + 6, static_cast<uint16_t>(header.size >> 16));
  PutWord(bytes + 8, static_cast<uint16_t>(header.lines >> 16));
  return DosWrite(handle, bytes, sizeof bytes) == kClipboardHeaderBytes;
}

uint16_t ClipboardCodesFlag(const TextCodes& codes) {
  return codes == TextCodes{} ? 0 : CLIP_CODES;
}

bool WriteClipboardCodes(int handle, uint16_t flags, const TextCodes& codes) {
  if (!(flags & CLIP_CODES)) return true;
  uint8_t bytes[kCodesBytes];
  PutCodes(bytes, codes);
  return DosWrite(handle, bytes, kCodesBytes) == static_cast<int32_t>(kCodesBytes);
}

bool ReadClipboardCodes(int handle, uint32_t size, TextCodes& codes) {
  uint8_t bytes[kCodesBytes];
  // With 300 bytes of records the codes start at offset 310. The handle is left behind them, so a
  // caller that wants the records next must seek back.
  return DosSeek(handle, static_cast<int32_t>(kClipboardHeaderBytes + size), DOS_SEEK_SET) >= 0 &&
         DosRead(handle, bytes, kCodesBytes) == static_cast<int32_t>(kCodesBytes) &&
         GetCodes(bytes, codes);
}

bool ReadClipboardHeader(int handle, ClipboardHeader& header) {
  uint8_t bytes[kClipboardHeaderBytes];
  if (DosRead(handle, bytes, sizeof bytes) != kClipboardHeaderBytes) return false;
  header = {GetWord(bytes), GetWord(bytes + 2) | static_cast<uint32_t>(GetWord(bytes + 6)) << 16,
            GetWord(bytes + 4) | static_cast<uint32_t>(GetWord(bytes + 8)) << 16, nullptr};
  return true;
}
