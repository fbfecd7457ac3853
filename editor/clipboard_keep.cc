/*
 * Carries the clipboard from one run of the editor to the next through its file. Saving has work
 * to do only for a clipboard held in memory, as one already in the file needs no second copy.
 * Loading checks the header, then the codes, then the records, and sets Clipboard only at the end.
 * After a reported failure the clipboard stays empty and the file is forgotten.
 */
#include "editor/clipboard_keep.h"

#include <cstdio>

#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "core/errors.h"
#include "core/heap.h"
#include "core/varstore.h"
#include "editor/clipboard.h"
#include "editor/clipboard_file.h"
#include "editor/clipboard_record.h"
#include "help/topics.h"
#include "storage/temp_files.h"
#include "ui/msgbox.h"

namespace {

constexpr const char* kCouldNotLoad = "Could not load clipboard.";
constexpr uint16_t kKnownFlags = CLIP_EMPTY | CLIP_IN_FILE | CLIP_STREAM | CLIP_CODES;

// Records in memory must tile size bytes: one for a stream clipboard,
// lines of them otherwise.
bool RecordsFit(const ClipboardHeader& header) {
  uint32_t at = 0;
  uint32_t count = 0;
  ClipRecordHead head;
  while (at < header.size) {
    // ParseClipRecord has already ensured that the record's header fits, so the subtraction cannot
    // wrap below zero.
    if (!ParseClipRecord(header.data + at, header.size - at, &head) ||
        head.length > header.size - at - head.header) {
      return false;
    }
    at += head.header + head.length;
    ++count;
  }
  uint32_t expected = (header.flags & CLIP_STREAM) ? 1 : header.lines;
  // A stream clipboard whose bytes hold two records is refused, and so is one of size 0, where the
  // loop never runs.
  return at == header.size && count == expected && count > 0;
}

void ForgetFile() {
  DeleteTempFile(VarGetString(kVarClipboardFile));
  VarSet(kVarClipboardFile, nullptr, 0);
}

}  // namespace

bool ClipboardSave() {
  if (Clipboard.flags & CLIP_IN_FILE) return true;
  if (Clipboard.flags & CLIP_EMPTY) {
    ForgetFile();
    return true;
  }
  DosHandle file(OpenClipboardFileForWriting());
  ClipboardHeader header = Clipboard;
  // The flag goes into the local copy alone; the header in Clipboard stays as it was.
  header.flags |= ClipboardCodesFlag(ClipboardCodes);
  bool written = file.valid() && WriteClipboardHeader(file.get(), header) &&
                 DosWrite(file.get(), Clipboard.data, Clipboard.size) ==
                     static_cast<int32_t>(Clipboard.size) &&
                 WriteClipboardCodes(file.get(), header.flags, ClipboardCodes);
  // The close counts as part of the save: if it fails, the user gets the message too.
  if (written && file.Close() == 0) return true;
  ErrorBox(HELP_NOSAVCBOARD, "Could not save clipboard.");
  return false;
}

void ClipboardLoad() {
  ClipboardClear();
  const char* path = VarGetString(kVarClipboardFile);
  if (!*path) return;
  DosHandle file(IsTempFileName(path) ? DosOpenOwn(path, DOS_READ) : -1);
  ClipboardHeader header;
  // A flag bit outside the known set means the layout cannot be relied on, so the file is refused
  // whole.
  if (!file.valid() || !ReadClipboardHeader(file.get(), header) || (header.flags & ~kKnownFlags)) {
    ErrorBox(HELP_NOLOADCBOARD, "%s", kCouldNotLoad);
    file.Close();
    ForgetFile();
    return;
  }
  TextCodes codes;
  if ((header.flags & CLIP_CODES) && !(header.flags & CLIP_EMPTY) &&
      !ReadClipboardCodes(file.get(), header.size, codes)) {
    ErrorBox(HELP_NOLOADCBOARD, "%s", kCouldNotLoad);
    file.Close();
    ForgetFile();
    return;
  }
  // The codes are kept in ClipboardCodes from here on, and ClipboardSave works the flag out again
  // from them.
  header.flags &= ~CLIP_CODES;
  ClipboardCodes = codes;
  // Reading the codes moved the file position past the records, so it is set back to byte 10,
  // where they begin.
  if (DosSeek(file.get(), kClipboardHeaderBytes, DOS_SEEK_SET) < 0) header.flags = CLIP_EMPTY;
  // Records marked as in the file are not read here; the header alone is kept and a paste reads
  // them from the file.
  if (header.flags & (CLIP_EMPTY | CLIP_IN_FILE)) {
    Clipboard = header;
    if (header.flags & CLIP_EMPTY) Clipboard = {CLIP_EMPTY, 0, 0, nullptr};
    return;
  }
  header.data = static_cast<uint8_t*>(MemAlloc(header.size ? header.size : 1));
  if (!header.data) {
    ErrorBox(HELP_NOLOADCBOARD, "%s\n%s", kCouldNotLoad, ErrorText(ERR_OUT_OF_MEMORY));
    file.Close();
    ForgetFile();
    return;
  }
  if (DosRead(file.get(), header.data, header.size) != static_cast<int32_t>(header.size) ||
      !RecordsFit(header)) {
    // The buffer belongs to this function until Clipboard takes the header, so it is freed here on
    // failure.
    MemFree(header.data);
    ErrorBox(HELP_NOLOADCBOARD, "%s", kCouldNotLoad);
    file.Close();
    ForgetFile();
    return;
  }
  Clipboard = header;
}

int ClipboardSummary(char* out, size_t size) {
  if (Clipboard.flags & CLIP_EMPTY) return std::snprintf(out, size, "The clipboard is empty.");
  // The size counts each record's two header bytes too.
  ClipRecordHead head;
  // The length comes from the record itself: five copied characters have a size of 7 but are
  // reported as 5.
  if ((Clipboard.flags & CLIP_STREAM) && ParseClipRecord(Clipboard.data, Clipboard.size, &head)) {
    return std::snprintf(out, size, "%u characters in stream clipboard", head.length);
  }
  return std::snprintf(out, size, "%u lines in multiline clipboard", Clipboard.lines);
}
