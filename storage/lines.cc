#include "storage/lines.h"

#include <cstring>

#include "storage/buffer.h"
#include "storage/memory/arena.h"
#include "storage/storage_hooks.h"
#include "storage/undo_ring.h"

namespace {

constexpr int kTabStop = 8;

void ReportFull() {
  StorageReport({Fault::OUT_OF_MEMORY});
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

bool PutLineBytes(const char* text, size_t length, uint32_t line, bool joined) {
  if (line > Arena.lastLine) return false;
  ArenaChanging();
  ArenaLineChanged(line);
  LineTable table = Arena.Table();
  UndoRecord(line, table.Get(line), 0);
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

void (*LineShiftHook)(uint32_t line, int32_t delta) = nullptr;

namespace {

// Whether a stored text holds bytes its expansion does not show as they
// are: tabs, NULs, or blanks at its end.
bool HasHiddenBytes(const uint8_t* text, size_t length) {
  if (length == 0) return false;
  if (text[length - 1] == ' ') return true;
  return std::memchr(text, '\t', length) || std::memchr(text, '\0', length);
}

// The expanded text now, merged with the stored text old it was expanded
// from: the longest start and end of now that are still old's expansion
// are old's own bytes again, the rest is now's characters. A tab stays a
// tab while the blanks it became are all still there, however the text
// before it moved. Returns the length written to out; 0 with *merged
// false when old cannot be told apart (it did not fit its expansion).
size_t MergeBytes(const uint8_t* old, size_t oldLength, const char* now, size_t nowLength,
                  char* out, bool* merged) {
  *merged = false;
  // Where each of old's bytes stands in its expansion, as ExpandText puts it.
  uint16_t start[kLineColumns + 1], end[kLineColumns + 1];
  if (oldLength > kLineColumns) return 0;
  int col = 0;
  for (size_t i = 0; i < oldLength; ++i) {
    if (col >= kLineColumns) return 0;
    start[i] = static_cast<uint16_t>(col);
    int left = static_cast<int>(oldLength - i);
    ++col;
    if (old[i] == '\t' && col + left + kTabStop < kLineColumns) {
      while (col % kTabStop) ++col;
    }
    end[i] = static_cast<uint16_t>(col);
  }
  char expanded[kLineBufferSize];
  size_t columns = ExpandText(old, static_cast<int>(oldLength), expanded);
  size_t same = 0;
  while (same < columns && same < nowLength && expanded[same] == now[same]) ++same;
  size_t head = 0;  // old's bytes kept at the start
  while (head < oldLength && end[head] <= same) ++head;
  size_t headColumns = head ? end[head - 1] : 0;
  size_t tail = oldLength, j = nowLength;  // old's bytes from tail on are kept at the end
  while (tail > head) {
    uint8_t c = old[tail - 1];
    size_t width = end[tail - 1] - start[tail - 1];
    if (j < headColumns + width) break;
    bool blanks = c == '\t' || c == '\0';
    bool matches = true;
    for (size_t k = j - width; k < j && matches; ++k)
      matches = blanks ? now[k] == ' ' : now[k] == c;
    if (!matches) break;
    j -= width;
    --tail;
  }
  size_t o = 0;
  std::memcpy(out, old, head);
  o += head;
  std::memcpy(out + o, now + headColumns, j - headColumns);
  o += j - headColumns;
  // Blanks typed at the end go, as they always did; the line's own stay.
  if (tail == oldLength) {
    while (o > head && out[o - 1] == ' ') --o;
  }
  std::memcpy(out + o, old + tail, oldLength - tail);
  o += oldLength - tail;
  if (o > static_cast<size_t>(kMaxLineLength)) return 0;
  *merged = true;
  return o;
}

}  // namespace

bool PutLineJoined(const char* text, uint32_t line, size_t maxLen, bool joined) {
  return PutLineBytes(text, StoredLength(text, maxLen), line, joined);
}

bool InsertLine(uint32_t line) {
  if (line > Arena.lastLine + 1u || Arena.LowSlot() < Arena.top + 8) {
    ReportFull();
    return false;
  }
  ArenaChanging();
  ArenaLineChanged(line);
  if (StorageHook.linesMoving) StorageHook.linesMoving(line, 1);
  LineTable table = Arena.Table();
  uint32_t low = Arena.LowSlot();
  // Slots line..lastLine move one slot down (toward the base).
  std::memmove(Arena.base + low - 4, Arena.base + low, table.SlotOffset(line) + 4 - low);
  table.Set(line, NO_RECORD);
  BufferFlags |= BUF_MODIFIED | BUF_LINE_DIRTY;
  ++Arena.lastLine;
  UndoRecord(line, NO_RECORD, UNDO_INSERT);
  if (LineShiftHook) LineShiftHook(line, 1);
  return true;
}

void DeleteLines(uint32_t line, uint32_t count) {
  if (line > Arena.lastLine || count == 0) return;
  ArenaChanging();
  ArenaLineChanged(line);
  if (line + count > Arena.lastLine) count = Arena.lastLine - line + 1u;
  // The buffer keeps one line: removing all of them empties line 0 instead.
  if (count == Arena.lastLine + 1u) {
    DeleteLines(1, count - 1);
    PutLine("", 0, 0);
    return;
  }
  if (StorageHook.linesMoving) StorageHook.linesMoving(line, -static_cast<int32_t>(count));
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
  if (LineShiftHook) LineShiftHook(line, -static_cast<int32_t>(count));
}

uint8_t LineLength(uint32_t line) {
  uint32_t offset = line <= Arena.lastLine ? Arena.Table().Get(line) : NO_RECORD;
  return Named(offset) ? Arena.Record(offset).Length() : 0;
}

void LoadLineBuffer(uint32_t line) {
  GetLine(line, LineBuffer);
}

bool PutTabAt(uint32_t line, uint16_t column, uint16_t width) {
  uint32_t offset = line <= Arena.lastLine ? Arena.Table().Get(line) : NO_RECORD;
  if (!Named(offset) || width == 0 || kTabStop - column % kTabStop != width) return true;
  LineRecord record = Arena.Record(offset);
  const uint8_t* text = record.Text();
  size_t length = record.Length();
  // The byte at column, walking the expansion as ExpandText does.
  size_t i = 0;
  int col = 0;
  while (i < length && col < column) {
    int left = static_cast<int>(length - i);
    ++col;
    if (text[i] == '\t' && col + left + kTabStop < kLineColumns) {
      while (col % kTabStop) ++col;
    }
    ++i;
  }
  if (col != column) return true;
  size_t blanks = 0;
  while (blanks < width && i + blanks < length && text[i + blanks] == ' ') ++blanks;
  // Blanks only part of the way, unless the rest was dropped at the end.
  if (blanks < width && i + blanks < length) return true;
  // A tab so near the end of a long line would show as one blank.
  if (column + 1 + (length - i - blanks) + kTabStop >= kLineColumns) return true;
  char changed[kLineBufferSize];
  std::memcpy(changed, text, i);
  changed[i] = '\t';
  std::memcpy(changed + i + 1, text + i + blanks, length - i - blanks);
  return PutLineBytes(changed, length - blanks + 1, line, LineJoined(line));
}

size_t GetLineBytes(uint32_t line, char* out) {
  uint32_t offset = line <= Arena.lastLine ? Arena.Table().Get(line) : NO_RECORD;
  if (!Named(offset)) return 0;
  LineRecord record = Arena.Record(offset);
  std::memcpy(out, record.Text(), record.Length());
  return record.Length();
}

size_t MergeWithStored(const char* old, size_t oldLength, const char* now, size_t n, char* out) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(old);
  if (HasHiddenBytes(bytes, oldLength)) {
    bool merged;
    size_t length = MergeBytes(bytes, oldLength, now, n, out, &merged);
    if (merged) return length;
  }
  size_t length = StoredLength(now, n);
  std::memcpy(out, now, length);
  return length;
}

size_t LineBufferAsStored(uint32_t line, char* out) {
  char old[kLineBufferSize];
  size_t oldLength = GetLineBytes(line, old);
  return MergeWithStored(old, oldLength, LineBuffer, std::strlen(LineBuffer), out);
}

bool CanStoreLineBuffer(uint32_t line) {
  if (!(BufferFlags & BUF_LINE_DIRTY)) return true;
  if (line > Arena.lastLine) return false;
  char text[kLineBufferSize];
  return RecordWouldFit(static_cast<uint8_t>(LineBufferAsStored(line, text)));
}

bool StoreLineBuffer(uint32_t line) {
  if (!(BufferFlags & BUF_LINE_DIRTY)) return true;
  char text[kLineBufferSize];
  size_t length = LineBufferAsStored(line, text);
  bool stored = PutLineBytes(text, length, line, LineJoined(line));
  BufferFlags &= ~BUF_LINE_DIRTY;
  if (stored && HasHiddenBytes(reinterpret_cast<const uint8_t*>(text), length))
    LoadLineBuffer(line);
  return stored;
}
