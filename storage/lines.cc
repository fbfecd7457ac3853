#include "storage/lines.h"

#include <cstring>
#include <vector>

#include "storage/buffer.h"
#include "storage/memory/arena.h"
#include "storage/storage_hooks.h"
#include "storage/undo_ring.h"

namespace {

void ReportFull() {
  StorageReport({Fault::OUT_OF_MEMORY});
}

// The record a table value names, when it is one.
bool Named(uint32_t offset) {
  return offset != NO_RECORD && offset < Arena.top;
}

// The line's record, when it has one.
bool LineRecordOf(uint32_t line, LineRecord* record) {
  uint32_t offset = line <= Arena.lastLine ? Arena.Table().Get(line) : NO_RECORD;
  if (!Named(offset)) return false;
  *record = Arena.Record(offset);
  return true;
}

// Whether n bytes of text hold a tab or a NUL, which expand to other
// characters than themselves.
bool HasTabOrNul(const uint8_t* text, size_t n) {
  return std::memchr(text, '\t', n) || std::memchr(text, '\0', n);
}

// The column after a character c that stands at column col.
size_t NextColumn(size_t col, uint8_t c) {
  return c == '\t' ? (col / kTabStop + 1) * kTabStop : col + 1;
}

}  // namespace

size_t LineLengthLimit = kMaxLineLength;

bool LineLengthAllowed(size_t length) {
  return length <= LineLengthLimit && length <= kMaxLineLength;
}

size_t ExpandText(const uint8_t* text, size_t n, TextLine* dest) {
  // Most lines hold neither tabs nor NULs: they are copied as they stand.
  if (!HasTabOrNul(text, n)) {
    dest->assign(reinterpret_cast<const TextChar*>(text), n);
    return n;
  }
  dest->clear();
  dest->reserve(n + n / 4);
  for (size_t i = 0; i < n; ++i) {
    uint8_t c = text[i];
    if (c == '\t')
      dest->append(NextColumn(dest->size(), c) - dest->size(), ' ');
    else
      dest->push_back(c ? static_cast<TextChar>(c) : ' ');
  }
  return dest->size();
}

size_t GetLine(uint32_t line, TextLine* dest) {
  LineRecord record{nullptr};
  if (!LineRecordOf(line, &record)) {
    dest->clear();
    return 0;
  }
  return ExpandText(record.Text(), record.Length(), dest);
}

size_t GetLineColumns(uint32_t line, size_t from, size_t count, TextLine* dest) {
  dest->clear();
  LineRecord record{nullptr};
  if (!LineRecordOf(line, &record)) return 0;
  const uint8_t* text = record.Text();
  size_t n = record.Length();
  size_t reach = from + count < n ? from + count : n;
  // Without a tab or a NUL up to there, a column is a byte.
  if (!HasTabOrNul(text, reach)) {
    if (from < reach) dest->assign(reinterpret_cast<const TextChar*>(text) + from, reach - from);
    return dest->size();
  }
  size_t col = 0;
  for (size_t i = 0; i < n && col < from + count; ++i) {
    size_t next = NextColumn(col, text[i]);
    TextChar shown = text[i] == '\t' || text[i] == '\0' ? ' ' : static_cast<TextChar>(text[i]);
    for (size_t c = col; c < next && c < from + count; ++c) {
      if (c >= from) dest->push_back(shown);
    }
    col = next;
  }
  return dest->size();
}

size_t StoredLength(const TextChar* text, size_t maxLen) {
  size_t length = strnlen(text, maxLen);
  while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\0')) --length;
  return length;
}

bool PutLine(const TextChar* text, uint32_t line, size_t maxLen) {
  return PutLineBytes(text, StoredLength(text, maxLen), line);
}

bool PutLineBytes(const TextChar* text, size_t length, uint32_t line) {
  if (line > Arena.lastLine) return false;
  if (!LineLengthAllowed(length)) {
    StorageError error{Fault::LINE_TOO_LONG};
    error.line = line;
    StorageReport(error);
    return false;
  }
  ArenaChanging();
  ArenaLineChanged(line);
  LineTable table = Arena.Table();
  UndoRecord(line, table.Get(line), 0);
  uint32_t offset = AllocateRecord(static_cast<uint32_t>(length), line);
  if (offset == NO_RECORD) {
    ReportFull();
    return false;
  }
  table.Set(line, offset);
  LineRecord record = Arena.Record(offset);
  // A changed line ends as most lines of its file do.
  uint8_t form = (BufferFormat & FORMAT_LF) ? 0 : RECORD_CR_LF;
  record.SetState(static_cast<uint8_t>(RECORD_LIVE | form));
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
// before it moved. Returns the length written to out.
size_t MergeBytes(const uint8_t* old, size_t oldLength, const TextChar* now, size_t nowLength,
                  TextLine* out) {
  // Where each of old's bytes starts in its expansion (at[oldLength]: its
  // end), as ExpandText puts it.
  std::vector<size_t> at(oldLength + 1);
  size_t col = 0;
  for (size_t i = 0; i < oldLength; ++i) {
    at[i] = col;
    col = NextColumn(col, old[i]);
  }
  at[oldLength] = col;
  auto end = [&](size_t i) { return at[i + 1]; };
  // The expansion of old compared with now: a tab or a NUL shows blanks.
  size_t same = 0;  // columns at the start that agree
  for (size_t i = 0; i < oldLength && same < nowLength; ++i) {
    bool blanks = old[i] == '\t' || old[i] == '\0';
    TextChar shown = blanks ? ' ' : static_cast<TextChar>(old[i]);
    while (same < end(i) && same < nowLength && now[same] == shown) ++same;
    if (same < end(i)) break;
  }
  size_t head = 0;  // old's bytes kept at the start
  while (head < oldLength && end(head) <= same) ++head;
  size_t headColumns = head ? end(head - 1) : 0;
  size_t tail = oldLength, j = nowLength;  // old's bytes from tail on are kept at the end
  while (tail > head) {
    uint8_t c = old[tail - 1];
    size_t width = end(tail - 1) - at[tail - 1];
    if (j < headColumns + width) break;
    bool blanks = c == '\t' || c == '\0';
    bool matches = true;
    for (size_t k = j - width; k < j && matches; ++k)
      matches = blanks ? now[k] == ' ' : now[k] == static_cast<TextChar>(c);
    if (!matches) break;
    j -= width;
    --tail;
  }
  out->assign(reinterpret_cast<const TextChar*>(old), head);
  out->append(now + headColumns, j - headColumns);
  // Blanks typed at the end go, as they always did; the line's own stay.
  if (tail == oldLength) {
    while (out->size() > head && out->back() == ' ') out->pop_back();
  }
  out->append(reinterpret_cast<const TextChar*>(old) + tail, oldLength - tail);
  return out->size();
}

}  // namespace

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

uint32_t LineLength(uint32_t line) {
  LineRecord record{nullptr};
  return LineRecordOf(line, &record) ? record.Length() : 0;
}

void LoadLineBuffer(uint32_t line) {
  GetLine(line, &LineBuffer);
}

bool PutTabAt(uint32_t line, uint32_t column, uint32_t width) {
  LineRecord record{nullptr};
  if (!LineRecordOf(line, &record) || width == 0 || kTabStop - column % kTabStop != width) {
    return true;
  }
  const uint8_t* text = record.Text();
  size_t length = record.Length();
  // The byte at column, walking the expansion as ExpandText does.
  size_t i = 0;
  size_t col = 0;
  while (i < length && col < column) col = NextColumn(col, text[i++]);
  if (col != column) return true;
  size_t blanks = 0;
  while (blanks < width && i + blanks < length && text[i + blanks] == ' ') ++blanks;
  // Blanks only part of the way, unless the rest was dropped at the end.
  if (blanks < width && i + blanks < length) return true;
  TextLine changed(reinterpret_cast<const TextChar*>(text), i);
  changed.push_back('\t');
  changed.append(reinterpret_cast<const TextChar*>(text) + i + blanks, length - i - blanks);
  return PutLineBytes(changed.data(), changed.size(), line);
}

std::string_view LineBytes(uint32_t line) {
  LineRecord record{nullptr};
  if (!LineRecordOf(line, &record)) return {};
  return std::string_view(reinterpret_cast<const char*>(record.Text()), record.Length());
}

size_t GetLineBytes(uint32_t line, TextLine* out) {
  std::string_view bytes = LineBytes(line);
  out->assign(bytes.data(), bytes.size());
  return out->size();
}

size_t MergeWithStored(std::string_view old, const TextChar* now, size_t n, TextLine* out) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(old.data());
  if (HasHiddenBytes(bytes, old.size())) return MergeBytes(bytes, old.size(), now, n, out);
  out->assign(now, StoredLength(now, n));
  return out->size();
}

size_t LineBufferAsStored(uint32_t line, TextLine* out) {
  return MergeWithStored(LineBytes(line), LineBuffer.data(), LineBuffer.size(), out);
}

bool CanStoreLineBuffer(uint32_t line) {
  if (!(BufferFlags & BUF_LINE_DIRTY)) return true;
  if (line > Arena.lastLine) return false;
  TextLine text;
  size_t length = LineBufferAsStored(line, &text);
  return LineLengthAllowed(length) && RecordWouldFit(static_cast<uint32_t>(length));
}

bool StoreLineBuffer(uint32_t line) {
  if (!(BufferFlags & BUF_LINE_DIRTY)) return true;
  TextLine text;
  size_t length = LineBufferAsStored(line, &text);
  bool stored = PutLineBytes(text.data(), length, line);
  BufferFlags &= ~BUF_LINE_DIRTY;
  if (stored && HasHiddenBytes(reinterpret_cast<const uint8_t*>(text.data()), length)) {
    LoadLineBuffer(line);
  }
  return stored;
}
