#include "storage/lines.h"

#include <cstring>

#include "core/errors.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "storage/memory/arena.h"
#include "storage/undo_ring.h"
#include "ui/msgbox.h"
#include "ui/view.h"

namespace {

constexpr int kTabStop = 8;

void ReportFull() {
  RedrawAll = 1;
  ErrorBox(HELP_PUTLINE, "%s", ErrorText(ERR_OUT_OF_MEMORY));
}

// The record a table value names, when it is one.
bool Named(uint32_t offset) {
  return offset != NO_RECORD && offset < Arena.top;
}

}  // namespace

uint16_t ExpandText(const uint8_t* text, int n, char* dest) {
  // Most lines hold neither tabs nor NULs: they are copied as they stand.
  if (n <= kLineColumns && !std::memchr(text, '\t', n) && !std::memchr(text, '\0', n)) {
    std::memcpy(dest, text, n);
    dest[n] = '\0';
    return static_cast<uint16_t>(n);
  }
  int col = 0;
  for (int i = 0; i < n && col < kLineColumns; ++i) {
    int left = n - i;
    uint8_t c = text[i];
    if (c == '\t') {
      dest[col++] = ' ';
      if (col + left + kTabStop < kLineColumns) {
        while (col % kTabStop) dest[col++] = ' ';
      }
    } else {
      dest[col++] = c ? static_cast<char>(c) : ' ';
    }
  }
  dest[col] = '\0';
  return static_cast<uint16_t>(col);
}

uint16_t GetLine(uint32_t line, char* dest) {
  uint32_t offset = line <= Arena.lastLine ? Arena.Table().Get(line) : NO_RECORD;
  if (!Named(offset)) {
    dest[0] = '\0';
    return 0;
  }
  LineRecord record = Arena.Record(offset);
  return ExpandText(record.Text(), record.Length(), dest);
}

size_t StoredLength(const char* text, size_t maxLen) {
  size_t length = strnlen(text, maxLen);
  if (length > kMaxLineLength) length = kMaxLineLength;
  while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\0')) --length;
  return length;
}

bool PutLine(const char* text, uint32_t line, size_t maxLen) {
  return PutLineJoined(text, line, maxLen, LineJoined(line));
}

bool LineJoined(uint32_t line) {
  // The last line has no next one to continue in.
  uint32_t offset = line < Arena.lastLine ? Arena.Table().Get(line) : NO_RECORD;
  return Named(offset) && (Arena.Record(offset).State() & RECORD_JOINED);
}

bool PutLineJoined(const char* text, uint32_t line, size_t maxLen, bool joined) {
  if (line > Arena.lastLine) return false;
  ArenaChanging();
  LineTable table = Arena.Table();
  UndoRecord(line, table.Get(line), 0);
  size_t length = StoredLength(text, maxLen);
  uint32_t offset = AllocateRecord(static_cast<uint8_t>(length), line);
  if (offset == NO_RECORD) {
    ReportFull();
    return false;
  }
  table.Set(line, offset);
  LineRecord record = Arena.Record(offset);
  // A changed line ends as most lines of its file do.
  uint8_t form = (BufferFormat & FORMAT_LF) ? 0 : RECORD_CR_LF;
  record.SetState(static_cast<uint8_t>(RECORD_LIVE | form | (joined ? RECORD_JOINED : 0)));
  record.SetLength(static_cast<uint8_t>(length));
  std::memcpy(record.Text(), text, length);
  BufferFlags |= BUF_MODIFIED;
  return true;
}

bool InsertLine(uint32_t line) {
  if (line > Arena.lastLine + 1u || Arena.LowSlot() < Arena.top + 8) {
    ReportFull();
    return false;
  }
  ArenaChanging();
  if (View.markLine >= line) ++View.markLine;
  LineTable table = Arena.Table();
  uint32_t low = Arena.LowSlot();
  // Slots line..lastLine move one slot down (toward the base).
  std::memmove(Arena.base + low - 4, Arena.base + low, table.SlotOffset(line) + 4 - low);
  table.Set(line, NO_RECORD);
  BufferFlags |= BUF_MODIFIED | BUF_LINE_DIRTY;
  ++Arena.lastLine;
  UndoRecord(line, NO_RECORD, UNDO_INSERT);
  return true;
}

void DeleteLines(uint32_t line, uint32_t count) {
  if (line > Arena.lastLine || count == 0) return;
  ArenaChanging();
  if (line + count > Arena.lastLine) count = Arena.lastLine - line + 1u;
  // The buffer keeps one line: removing all of them empties line 0 instead.
  if (count == Arena.lastLine + 1u) {
    DeleteLines(1, count - 1);
    PutLine("", 0, 0);
    return;
  }
  if (View.markLine > line) {
    uint32_t above = View.markLine - line;
    View.markLine = above > count ? View.markLine - count : line;
  }
  LineTable table = Arena.Table();
  // Every removed line is recorded, an empty one too, so that undo brings
  // back the right number of lines in their order.
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t offset = table.Get(line + i);
    UndoRecord(line, offset, UNDO_DELETE);
    if (Named(offset)) Arena.Record(offset).SetLive(false);
  }
  uint32_t low = Arena.LowSlot();
  uint32_t keep = table.SlotOffset(line + count - 1) - low;  // bytes of the slots after the range
  std::memmove(Arena.base + low + 4 * count, Arena.base + low, keep);
  Arena.lastLine = static_cast<uint32_t>(Arena.lastLine - count);
  table.Set(Arena.lastLine + 1u, NO_RECORD);
  BufferFlags |= BUF_MODIFIED;
}

uint8_t LineLength(uint32_t line) {
  uint32_t offset = line <= Arena.lastLine ? Arena.Table().Get(line) : NO_RECORD;
  return Named(offset) ? Arena.Record(offset).Length() : 0;
}

void LoadCurrentLine() {
  GetLine(View.cursorLine, LineBuffer);
}

bool CanStoreCurrentLine() {
  if (!(BufferFlags & BUF_LINE_DIRTY)) return true;
  if (View.cursorLine > Arena.lastLine) return false;
  return RecordWouldFit(static_cast<uint8_t>(StoredLength(LineBuffer, std::strlen(LineBuffer))));
}

bool StoreCurrentLine() {
  if (!(BufferFlags & BUF_LINE_DIRTY)) return true;
  bool stored = PutLine(LineBuffer, View.cursorLine, std::strlen(LineBuffer));
  BufferFlags &= ~BUF_LINE_DIRTY;
  return stored;
}
