#include "editor/clipboard.h"

#include <algorithm>
#include <cstring>

#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "core/errors.h"
#include "core/heap.h"
#include "core/varstore.h"
#include "editor/clipboard_file.h"
#include "editor/current_line.h"
#include "editor/edit_rules.h"
#include "editor/insert_text.h"
#include "editor/paste_text.h"
#include "editor/region.h"
#include "editor/split_line.h"
#include "editor/view.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/memory/statistics.h"
#include "ui/msgbox.h"

ClipboardHeader Clipboard{CLIP_EMPTY, 0, 0, nullptr};
TextCodes ClipboardCodes;

namespace {

constexpr const char* kCouldNotSave = "Could not save clipboard.";
constexpr uint32_t kMemoryModeLimit = 16;
enum { PASTE_AFTER = 1, PASTE_STAY = 2 };

void ReportNoRegion() {
  ErrorBox(HELP_INVARG, "Invalid Argument");
}

bool CopyOneLine(const RegionInfo& r) {
  size_t length = std::strlen(LineBuffer);
  size_t start = std::min<size_t>(r.startColumn, length);
  size_t end = std::min<size_t>(r.endColumn, length);
  if (start >= end) {
    BufferFlags &= ~BUF_MARK_ACTIVE;
    RedrawMarks = 1;
    return false;
  }
  auto* data = static_cast<uint8_t*>(MemAlloc(kLineBufferSize));
  if (!data) {
    ErrorBox(HELP_NOSAVCBOARD, "%s\n%s", kCouldNotSave, ErrorText(ERR_OUT_OF_MEMORY));
    return false;
  }
  data[0] = CLIP_RECORD;
  data[1] = static_cast<uint8_t>(end - start);
  std::memcpy(data + 2, LineBuffer + start, end - start);
  Clipboard = {CLIP_STREAM, static_cast<uint32_t>(end - start + 2), 1, data};
  return true;
}

// The records of a region over several lines, one at a time: the start
// line from the start column and the end line up to the end column, both
// expanded; the lines between as they are stored (tabs kept).
class RegionRecords {
 public:
  explicit RegionRecords(const RegionInfo& r) : r_(r) {}
  uint32_t Lines() const { return r_.endLine - r_.startLine + 1u; }
  // Record i into out (at most 251 bytes); returns its extent.
  size_t Record(uint32_t i, uint8_t* out) const {
    uint32_t line = r_.startLine + i;
    size_t n;
    if (i == 0 || line == r_.endLine) {
      char text[kLineBufferSize];
      size_t length = GetLine(line, text);
      size_t from = i == 0 ? std::min<size_t>(r_.startColumn, length) : 0;
      size_t to = line == r_.endLine ? std::min<size_t>(r_.endColumn, length) : length;
      n = to > from ? to - from : 0;
      std::memcpy(out + 2, text + from, n);
    } else {
      uint32_t offset = Arena.Table().Get(line);
      n = offset == NO_RECORD ? 0 : Arena.Record(offset).Length();
      if (n) std::memcpy(out + 2, Arena.Record(offset).Text(), n);
    }
    out[0] = line == r_.endLine ? CLIP_RECORD_LAST
             : LineJoined(line) ? CLIP_RECORD_JOINED
                                : CLIP_RECORD;
    out[1] = static_cast<uint8_t>(n);
    return n + 2;
  }

 private:
  const RegionInfo& r_;
};

bool CopyLines(const RegionInfo& r) {
  if (!StoreCurrentLine()) return false;
  RegionRecords records(r);
  uint32_t size = 0;
  uint8_t record[kLineBufferSize + 2];
  for (uint32_t i = 0; i < records.Lines(); ++i) {
    size += static_cast<uint32_t>(records.Record(i, record));
  }
  uint32_t lines = records.Lines();
  if (size <= kMemoryModeLimit) {
    auto* data = static_cast<uint8_t*>(MemAlloc(size));
    if (!data) return false;
    size_t at = 0;
    for (uint32_t i = 0; i < records.Lines(); ++i) at += records.Record(i, data + at);
    Clipboard = {0, size, lines, data};
    return true;
  }
  DosHandle file(OpenClipboardFileForWriting());
  if (!file.valid()) {
    ErrorBox(HELP_NOSAVCBOARD, "%s", kCouldNotSave);
    return false;
  }
  ClipboardHeader header{static_cast<uint16_t>(CLIP_IN_FILE | ClipboardCodesFlag(BufferCodes)),
                         size, lines, nullptr};
  bool written = WriteClipboardHeader(file.get(), header);
  for (uint32_t i = 0; written && i < records.Lines(); ++i) {
    size_t n = records.Record(i, record);
    written = DosWrite(file.get(), record, static_cast<uint32_t>(n)) == static_cast<int32_t>(n);
  }
  written = written && WriteClipboardCodes(file.get(), header.flags, BufferCodes);
  if (!written) {
    ErrorBox(HELP_NOSAVCBOARD, "%s", kCouldNotSave);
    return false;
  }
  Clipboard = header;
  return true;
}

// A new copy always replaces the clipboard, which stays empty when the
// copy fails.
bool CopyRegion() {
  if (!(BufferFlags & BUF_MARK_ACTIVE)) {
    ReportNoRegion();
    return false;
  }
  ClipboardClear();
  RegionInfo r = GetRegion();
  bool copied = (r.flags & REGION_LINES) ? CopyLines(r) : CopyOneLine(r);
  if (copied) ClipboardCodes = BufferCodes;
  return copied;
}

// Reads the records of a multi-line clipboard from memory or its file.
class ClipboardReader {
 public:
  ClipboardReader() = default;
  // False after "Could not load clipboard." when the file cannot be read.
  bool Open() {
    if (!(Clipboard.flags & CLIP_IN_FILE)) return true;
    file_ = DosHandle(DosOpen(VarGetString(kVarClipboardFile), DOS_READ));
    ClipboardHeader header;
    if (!file_.valid() || !ReadClipboardHeader(file_.get(), header)) {
      ErrorBox(HELP_NOLOADCBOARD, "Could not load clipboard.");
      return false;
    }
    lines_ = header.lines;
    return true;
  }
  uint32_t Lines() const { return lines_; }
  // The next record's characters into text (251 bytes) and its kind;
  // false at a short record or one longer than a line.
  bool Next(char* text, size_t& n, uint8_t* kind = nullptr) {
    uint8_t head[2];
    if (!file_.valid()) {
      if (at_ + 2 > Clipboard.size) return false;
      std::memcpy(head, Clipboard.data + at_, 2);
      if (head[1] > kMaxLineLength || at_ + 2 + head[1] > Clipboard.size) return false;
      std::memcpy(text, Clipboard.data + at_ + 2, head[1]);
      at_ += 2u + head[1];
    } else if (DosRead(file_.get(), head, 2) != 2 || head[1] > kMaxLineLength ||
               DosRead(file_.get(), text, head[1]) != head[1]) {
      return false;
    }
    n = head[1];
    if (kind) *kind = head[0];
    return true;
  }

 private:
  DosHandle file_;
  uint32_t lines_ = Clipboard.lines;
  size_t at_ = 0;
};

bool PasteLines(int mode) {
  ClipboardReader reader;
  if (!reader.Open()) return false;
  uint32_t need = Clipboard.size + 4u * reader.Lines();
  if (static_cast<uint32_t>(ArenaStatistics().totalFree) < need) {
    ErrorBox(HELP_NOPASTE, "Could not paste,\nout of memory.\nTry 'Pack'.");
    return false;
  }
  bool result = true;
  // Blanks that ended a piece go at the start of the next one, where a
  // stored line keeps them.
  char text[2 * kLineBufferSize];
  size_t carried = 0;
  for (uint32_t i = 0; result && i < reader.Lines(); ++i) {
    size_t n = 0;
    uint8_t kind = CLIP_RECORD;
    result = reader.Next(text + carried, n, &kind) &&
             TranslateCodes(text + carried, n, ClipboardCodes, BufferCodes);
    if (!result) break;
    n += carried;
    carried = 0;
    bool joined = kind == CLIP_RECORD_JOINED && i + 1 < reader.Lines();
    if (joined) {
      while (carried < n && text[n - 1 - carried] == ' ') ++carried;
      n -= carried;
    }
    // A piece of a long line may not fit behind the text before the
    // cursor: it goes into pieces, as a long pasted line does.
    result = InsertPieces(text, n);
    if (result && i + 1 < reader.Lines()) result = joined ? StartPiece() : SplitLine(0, 1);
    std::memset(text, ' ', carried);
  }
  if (mode == PASTE_STAY) {
    StoreCurrentLine();
    RestorePasteOrigin();
    LoadCurrentLine();
  }
  return result;
}

// The codes the buffer needs for the clipboard's characters: given before
// anything is pasted, so that a paste goes in whole or not at all. A buffer
// not written in UTF-8 has no codes to give.
bool GiveClipboardCodes() {
  if (ClipboardCodes == BufferCodes) return true;
  TextCodes target = BufferCodes;
  if (!(BufferFormat & FORMAT_UTF8)) target.held = ~0u;  // no code is free
  char text[kLineBufferSize];
  bool fits = true;
  if (Clipboard.flags & CLIP_STREAM) {
    size_t n = Clipboard.data[1];
    std::memcpy(text, Clipboard.data + 2, n);
    fits = TranslateCodes(text, n, ClipboardCodes, target);
  } else {
    ClipboardReader reader;
    if (!reader.Open()) return false;
    size_t n = 0;
    for (uint32_t i = 0; fits && i < reader.Lines() && reader.Next(text, n); ++i) {
      fits = TranslateCodes(text, n, ClipboardCodes, target);
    }
  }
  if (!fits) {
    ErrorBox(HELP_NOPASTE,
             "Could not paste:\nthis text has no code left\nfor a character of the clipboard.");
    return false;
  }
  if (BufferFormat & FORMAT_UTF8) BufferCodes = target;
  return true;
}

int PasteClipboard(int mode) {
  if (Clipboard.flags & CLIP_EMPTY) return 0;
  if (!EditAllowed()) return 0;
  if (!GiveClipboardCodes()) return 0;
  SavePasteOrigin();
  --DisplayEnable;
  uint16_t flags = BufferFlags;
  uint16_t wrap = View.wrapColumn;
  BufferFlags &= ~BUF_AUTO_INDENT;
  View.wrapColumn = 0;
  bool result;
  if (Clipboard.flags & CLIP_STREAM) {
    char text[kLineBufferSize];
    size_t n = Clipboard.data[1];
    std::memcpy(text, Clipboard.data + 2, n);
    // Into a full line, such as a long line's piece, it goes in pieces.
    result = TranslateCodes(text, n, ClipboardCodes, BufferCodes) && InsertPieces(text, n);
    if (mode == PASTE_STAY) {
      StoreCurrentLine();
      RestorePasteOrigin();
      LoadCurrentLine();
    }
  } else {
    result = PasteLines(mode);
  }
  ++DisplayEnable;
  View.wrapColumn = wrap;
  uint16_t changed = BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY);
  BufferFlags = static_cast<uint16_t>((flags | changed) & ~(BUF_MARK_ACTIVE | BUF_SHIFT_SELECT));
  RedrawStatus = RedrawAll = 1;
  return result;
}

}  // namespace

void ClipboardClear() {
  MemFree(Clipboard.data);
  Clipboard = {CLIP_EMPTY, 0, 0, nullptr};
  ClipboardCodes = TextCodes{};
}

int Copy(KeyCode, int) {
  if (!CopyRegion()) return 0;
  BufferFlags &= ~BUF_MARK_ACTIVE;
  RedrawAll = 1;
  return 1;
}

int Cut(KeyCode, int) {
  if (!EditAllowed()) return 0;
  if (!CopyRegion()) return 0;
  return DeleteRegion();
}

int Paste(KeyCode, int) {
  return PasteClipboard(PASTE_STAY);
}

int PasteAfter(KeyCode, int) {
  return PasteClipboard(PASTE_AFTER);
}
