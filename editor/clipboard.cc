#include "editor/clipboard.h"

#include <algorithm>
#include <cstring>
#include <string>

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

// A copy of the records in memory; null after the message when there is
// no room for it.
uint8_t* CopyOfRecords(const std::string& records) {
  auto* data = static_cast<uint8_t*>(MemAlloc(records.empty() ? 1 : records.size()));
  if (!data) {
    ErrorBox(HELP_NOSAVCBOARD, "%s\n%s", kCouldNotSave, ErrorText(ERR_OUT_OF_MEMORY));
    return nullptr;
  }
  std::memcpy(data, records.data(), records.size());
  return data;
}

bool CopyOneLine(const RegionInfo& r) {
  size_t length = LineBuffer.size();
  size_t start = std::min<size_t>(r.startColumn, length);
  size_t end = std::min<size_t>(r.endColumn, length);
  if (start >= end) {
    BufferFlags &= ~BUF_MARK_ACTIVE;
    RedrawMarks = 1;
    return false;
  }
  std::string record;
  AppendClipRecord(CLIP_RECORD, LineBuffer.data() + start, end - start, &record);
  uint8_t* data = CopyOfRecords(record);
  if (!data) return false;
  Clipboard = {CLIP_STREAM, static_cast<uint32_t>(record.size()), 1, data};
  return true;
}

// The records of a region over several lines, one at a time: the start
// line from the start column and the end line up to the end column, both
// expanded; the lines between as they are stored (tabs kept).
class RegionRecords {
 public:
  explicit RegionRecords(const RegionInfo& r) : r_(r) {}
  uint32_t Lines() const { return r_.endLine - r_.startLine + 1u; }
  // Record i appended to out.
  void Record(uint32_t i, std::string* out) const {
    uint32_t line = r_.startLine + i;
    uint8_t kind = line == r_.endLine ? CLIP_RECORD_LAST : CLIP_RECORD;
    if (i == 0 || line == r_.endLine) {
      TextLine text;
      size_t length = GetLine(line, &text);
      size_t from = i == 0 ? std::min<size_t>(r_.startColumn, length) : 0;
      size_t to = line == r_.endLine ? std::min<size_t>(r_.endColumn, length) : length;
      AppendClipRecord(kind, text.data() + from, to > from ? to - from : 0, out);
    } else {
      std::string_view bytes = LineBytes(line);
      AppendClipRecord(kind, bytes.data(), bytes.size(), out);
    }
  }

 private:
  const RegionInfo& r_;
};

bool CopyLines(const RegionInfo& r) {
  if (!StoreCurrentLine()) return false;
  RegionRecords records(r);
  uint32_t lines = records.Lines();
  uint64_t size = 0;
  std::string record;
  for (uint32_t i = 0; i < lines; ++i) {
    record.clear();
    records.Record(i, &record);
    size += record.size();
  }
  if (size > UINT32_MAX) {
    ErrorBox(HELP_NOSAVCBOARD, "%s", kCouldNotSave);
    return false;
  }
  if (size <= kMemoryModeLimit) {
    record.clear();
    for (uint32_t i = 0; i < lines; ++i) records.Record(i, &record);
    uint8_t* data = CopyOfRecords(record);
    if (!data) return false;
    Clipboard = {0, static_cast<uint32_t>(size), lines, data};
    return true;
  }
  DosHandle file(OpenClipboardFileForWriting());
  if (!file.valid()) {
    ErrorBox(HELP_NOSAVCBOARD, "%s", kCouldNotSave);
    return false;
  }
  ClipboardHeader header{static_cast<uint16_t>(CLIP_IN_FILE | ClipboardCodesFlag(BufferCodes)),
                         static_cast<uint32_t>(size), lines, nullptr};
  bool written = WriteClipboardHeader(file.get(), header);
  for (uint32_t i = 0; written && i < lines; ++i) {
    record.clear();
    records.Record(i, &record);
    written = DosWrite(file.get(), record.data(), static_cast<uint32_t>(record.size())) ==
              static_cast<int32_t>(record.size());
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
  // The next record's characters into text and its kind; false at a
  // short record or one longer than a line.
  bool Next(TextLine* text, uint8_t* kind = nullptr) {
    ClipRecordHead head;
    if (!file_.valid()) {
      if (at_ > Clipboard.size || !ParseClipRecord(Clipboard.data + at_, Clipboard.size - at_, &head) ||
          head.length > Clipboard.size - at_ - head.header) {
        return false;
      }
      text->assign(reinterpret_cast<const char*>(Clipboard.data) + at_ + head.header, head.length);
      at_ += head.header + head.length;
    } else {
      uint8_t bytes[kClipRecordHeaderMax];
      if (DosRead(file_.get(), bytes, 2) != 2) return false;
      uint32_t rest = ClipHeaderRest(bytes[0]);
      if (rest && DosRead(file_.get(), bytes + 2, rest) != static_cast<int32_t>(rest)) return false;
      if (!ParseClipRecord(bytes, 2 + rest, &head)) return false;
      text->resize(head.length);
      if (DosRead(file_.get(), text->data(), head.length) != static_cast<int32_t>(head.length)) {
        return false;
      }
    }
    if (kind) *kind = head.kind;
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
  TextLine text;
  for (uint32_t i = 0; result && i < reader.Lines(); ++i) {
    uint8_t kind = CLIP_RECORD;
    result = reader.Next(&text, &kind) &&
             TranslateCodes(text.data(), text.size(), ClipboardCodes, BufferCodes);
    if (!result) break;
    result = InsertText(text.data(), text.size());
    // A piece of a long line (from a clipboard of an earlier build) goes on
    // in the same line.
    if (result && i + 1 < reader.Lines() && kind != CLIP_RECORD_JOINED) result = SplitLine(0, 1);
  }
  if (mode == PASTE_STAY) {
    StoreCurrentLine();
    RestorePasteOrigin();
    LoadCurrentLine();
  }
  return result;
}

// The characters of a stream clipboard; false when its record is damaged.
bool StreamText(TextLine* text) {
  ClipRecordHead head;
  if (!ParseClipRecord(Clipboard.data, Clipboard.size, &head) ||
      head.length > Clipboard.size - head.header) {
    return false;
  }
  text->assign(reinterpret_cast<const char*>(Clipboard.data) + head.header, head.length);
  return true;
}

// The codes the buffer needs for the clipboard's characters: given before
// anything is pasted, so that a paste goes in whole or not at all. A buffer
// not written in UTF-8 has no codes to give.
bool GiveClipboardCodes() {
  if (ClipboardCodes == BufferCodes) return true;
  TextCodes target = BufferCodes;
  if (!(BufferFormat & FORMAT_UTF8)) target.held = ~0u;  // no code is free
  TextLine text;
  bool fits = true;
  if (Clipboard.flags & CLIP_STREAM) {
    fits = StreamText(&text) && TranslateCodes(text.data(), text.size(), ClipboardCodes, target);
  } else {
    ClipboardReader reader;
    if (!reader.Open()) return false;
    for (uint32_t i = 0; fits && i < reader.Lines() && reader.Next(&text); ++i) {
      fits = TranslateCodes(text.data(), text.size(), ClipboardCodes, target);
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
    TextLine text;
    result = StreamText(&text) &&
             TranslateCodes(text.data(), text.size(), ClipboardCodes, BufferCodes) &&
             InsertText(text.data(), text.size());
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
