#include "storage/lines.h"

#include <algorithm>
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

// The blanks a tab at cell stands for: up to the next stop.
uint32_t TabBlanks(uint32_t cell) {
  return kTabStop - cell % kTabStop;
}

// Whether the first reach bytes of a record are a column each: no tab or
// NUL, and one byte a character (ASCII, where characters are wider: a
// byte after reach that is ASCII too ends the last character there).
bool OneColumnABytes(const uint8_t* text, size_t n, size_t reach) {
  if (HasTabOrNul(text, reach)) return false;
  if (sizeof(TextChar) == 1) return true;
  for (size_t i = 0; i < reach; ++i)
    if (text[i] >= 0x80) return false;
  return reach == n || text[reach] < 0x80;
}

// A record character by character (a tab, a NUL, or one character of the
// text), expanded as ExpandText expands it, with the cell each starts at.
class RecordWalk {
 public:
  explicit RecordWalk(std::string_view bytes) : bytes_(bytes) {}
  bool Done() const { return at_ >= bytes_.size(); }
  size_t Byte() const { return at_; }
  uint32_t Cell() const { return cell_; }
  // The next character's expansion appended to out; its columns.
  size_t Next(TextLine* out) {
    char b = bytes_[at_];
    if (b == '\t' || b == '\0') {
      uint32_t blanks = b == '\t' ? TabBlanks(cell_) : 1;
      out->append(blanks, ' ');
      cell_ += blanks;
      ++at_;
      return blanks;
    }
    size_t length = CharacterBytes(bytes_.substr(at_));
    size_t before = out->size();
    DecodeTextLine(bytes_.substr(at_, length), out);
    cell_ += TextCells(TextView(*out).substr(before));
    at_ += length;
    return out->size() - before;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
  uint32_t cell_ = 0;
};

}  // namespace

size_t LineLengthLimit = kMaxLineLength;

bool LineLengthAllowed(size_t length) {
  return length <= LineLengthLimit && length <= kMaxLineLength;
}

size_t ExpandText(std::string_view record, TextLine* dest) {
  const auto* text = reinterpret_cast<const uint8_t*>(record.data());
  size_t n = record.size();
  dest->clear();
  // Most lines hold neither tabs nor NULs: they are decoded as they stand.
  if (!HasTabOrNul(text, n)) {
    DecodeTextLine(record, dest);
    return dest->size();
  }
  // Tabs and NULs are characters of their own: decoded, then expanded.
  TextLine decoded;
  DecodeTextLine(record, &decoded);
  dest->reserve(decoded.size() + decoded.size() / 4);
  uint32_t cell = 0;
  for (TextChar c : decoded) {
    if (c == '\t') {
      uint32_t blanks = TabBlanks(cell);
      dest->append(blanks, ' ');
      cell += blanks;
    } else {
      dest->push_back(c ? c : ' ');
      cell += static_cast<uint32_t>(CharCells(c));
    }
  }
  return dest->size();
}

size_t GetLine(uint32_t line, TextLine* dest) {
  LineRecord record{nullptr};
  if (!LineRecordOf(line, &record)) {
    dest->clear();
    return 0;
  }
  return ExpandText(LineBytes(line), dest);
}

size_t GetLineColumns(uint32_t line, size_t from, size_t count, TextLine* dest) {
  dest->clear();
  LineRecord record{nullptr};
  if (!LineRecordOf(line, &record)) return 0;
  const uint8_t* text = record.Text();
  size_t n = record.Length();
  size_t reach = from + count < n ? from + count : n;
  std::string_view bytes = LineBytes(line);
  if (OneColumnABytes(text, n, reach)) {
    if (from < reach) DecodeTextLine(bytes.substr(from, reach - from), dest);
    return dest->size();
  }
  TextLine piece;
  size_t col = 0;
  for (RecordWalk walk(bytes); !walk.Done() && col < from + count;) {
    piece.clear();
    walk.Next(&piece);
    for (size_t k = 0; k < piece.size() && col + k < from + count; ++k) {
      if (col + k >= from) dest->push_back(piece[k]);
    }
    col += piece.size();
  }
  return dest->size();
}

size_t StoredLength(const TextChar* text, size_t maxLen) {
  size_t length = 0;
  while (length < maxLen && text[length] != 0) ++length;
  while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\0')) --length;
  return length;
}

bool PutLine(const TextChar* text, uint32_t line, size_t maxLen) {
  std::string bytes;
  EncodeTextLine(text, StoredLength(text, maxLen), &bytes);
  return PutLineBytes(bytes, line);
}

bool PutLineBytes(std::string_view bytes, uint32_t line) {
  if (line > Arena.lastLine) return false;
  size_t length = bytes.size();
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
  if (length) std::memcpy(record.Text(), bytes.data(), length);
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
size_t MergeBytes(std::string_view old, const TextChar* now, size_t nowLength, std::string* out) {
  // Old's characters: character i is bytes [byteAt[i], byteAt[i + 1]) and
  // columns [colAt[i], colAt[i + 1]) of its expansion.
  TextLine expanded;
  std::vector<uint32_t> byteAt{0}, colAt{0};
  for (RecordWalk walk(old); !walk.Done();) {
    walk.Next(&expanded);
    byteAt.push_back(static_cast<uint32_t>(walk.Byte()));
    colAt.push_back(static_cast<uint32_t>(expanded.size()));
  }
  size_t characters = byteAt.size() - 1;
  size_t same = 0;  // columns at the start that agree
  size_t most = std::min(expanded.size(), nowLength);
  while (same < most && expanded[same] == now[same]) ++same;
  size_t head = 0;  // old's characters kept at the start
  while (head < characters && colAt[head + 1] <= same) ++head;
  size_t headColumns = colAt[head];
  size_t tail = characters, j = nowLength;  // old's characters from tail on are kept at the end
  while (tail > head) {
    size_t from = colAt[tail - 1], width = colAt[tail] - from;
    if (j < headColumns + width) break;
    if (!std::equal(now + j - width, now + j, expanded.begin() + static_cast<ptrdiff_t>(from)))
      break;
    j -= width;
    --tail;
  }
  out->assign(old.substr(0, byteAt[head]));
  EncodeTextLine(now + headColumns, j - headColumns, out);
  // Blanks typed at the end go, as they always did; the line's own stay.
  if (tail == characters) {
    while (out->size() > byteAt[head] && out->back() == ' ') out->pop_back();
  }
  out->append(old.substr(byteAt[tail]));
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
    PutLineBytes({}, 0);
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
  if (!LineRecordOf(line, &record) || width == 0) return true;
  std::string_view bytes = LineBytes(line);
  // The byte at column, walking the expansion as ExpandText does.
  RecordWalk walk(bytes);
  TextLine scratch;
  size_t col = 0;
  while (!walk.Done() && col < column) {
    scratch.clear();
    col += walk.Next(&scratch);
  }
  if (col != column || TabBlanks(walk.Cell()) != width) return true;
  size_t i = walk.Byte(), length = bytes.size();
  size_t blanks = 0;
  while (blanks < width && i + blanks < length && bytes[i + blanks] == ' ') ++blanks;
  // Blanks only part of the way, unless the rest was dropped at the end.
  if (blanks < width && i + blanks < length) return true;
  std::string changed(bytes.substr(0, i));
  changed.push_back('\t');
  changed.append(bytes.substr(i + blanks));
  return PutLineBytes(changed, line);
}

std::string_view LineBytes(uint32_t line) {
  LineRecord record{nullptr};
  if (!LineRecordOf(line, &record)) return {};
  return std::string_view(reinterpret_cast<const char*>(record.Text()), record.Length());
}

size_t GetLineBytes(uint32_t line, std::string* out) {
  std::string_view bytes = LineBytes(line);
  out->assign(bytes.data(), bytes.size());
  return out->size();
}

size_t MergeWithStored(std::string_view old, const TextChar* now, size_t n, std::string* out) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(old.data());
  if (HasHiddenBytes(bytes, old.size())) return MergeBytes(old, now, n, out);
  out->clear();
  EncodeTextLine(now, StoredLength(now, n), out);
  return out->size();
}

size_t LineBufferAsStored(uint32_t line, std::string* out) {
  return MergeWithStored(LineBytes(line), LineBuffer.data(), LineBuffer.size(), out);
}

bool CanStoreLineBuffer(uint32_t line) {
  if (!(BufferFlags & BUF_LINE_DIRTY)) return true;
  if (line > Arena.lastLine) return false;
  std::string text;
  size_t length = LineBufferAsStored(line, &text);
  return LineLengthAllowed(length) && RecordWouldFit(static_cast<uint32_t>(length));
}

bool StoreLineBuffer(uint32_t line) {
  if (!(BufferFlags & BUF_LINE_DIRTY)) return true;
  std::string text;
  size_t length = LineBufferAsStored(line, &text);
  bool stored = PutLineBytes(text, line);
  BufferFlags &= ~BUF_LINE_DIRTY;
  if (stored && HasHiddenBytes(reinterpret_cast<const uint8_t*>(text.data()), length)) {
    LoadLineBuffer(line);
  }
  return stored;
}
