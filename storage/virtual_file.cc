#include "storage/virtual_file.h"

#include <cstdio>
#include <cstring>

#include "core/console/console.h"
#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "core/heap.h"
#include "core/varstore.h"
#include "storage/buffer.h"
#include "storage/memory/arena.h"
#include "storage/storage_hooks.h"
#include "storage/temp_files.h"
#include "storage/text_codes.h"
#include "storage/undo.h"

namespace {

constexpr int kFileSlots = 20;
constexpr uint32_t kPiece = 32768;
// The earlier layout's base address; its low two segment bits carried the
// document's format, which the records alone do not tell.
constexpr uint32_t kBaseSegment = 0x0100;
// The words that mark the layouts of 32-bit line numbers: with 32-bit
// columns and whole lines, and the earlier one with 16-bit columns.
constexpr uint16_t kColumnsTag = 0xFFFE;
constexpr uint16_t kWideTag = 0xFFFF;
// In the earlier layouts: the line goes on in the next record without a
// line end (a piece of a line longer than 249 characters).
constexpr uint8_t kOldJoined = 0x10;
constexpr uint16_t kCodesFollow = kVirtualCodesFollow;
constexpr uint16_t kStampFollows = kVirtualStampFollows;
constexpr uint16_t kUnsavedEdits = kVirtualUnsavedEdits;

uint8_t* Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  return p + 2;
}
uint8_t* Put32(uint8_t* p, uint32_t v) {
  return Put16(Put16(p, static_cast<uint16_t>(v)), static_cast<uint16_t>(v >> 16));
}
uint16_t Get16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Get32(const uint8_t* p) {
  return Get16(p) | static_cast<uint32_t>(Get16(p + 2)) << 16;
}
uint8_t* Put64(uint8_t* p, uint64_t v) {
  return Put32(Put32(p, static_cast<uint32_t>(v)), static_cast<uint32_t>(v >> 32));
}
uint64_t Get64(const uint8_t* p) {
  return Get32(p) | static_cast<uint64_t>(Get32(p + 4)) << 32;
}

// A real-mode far pointer: offset word, then segment word.
uint32_t GetLinear(const uint8_t* p) {
  return Get16(p + 2) * 16u + Get16(p);
}

void EncodePrefix(uint8_t* out, bool modified) {
  uint8_t* p = Put32(out, Arena.size);
  p = Put16(p, kColumnsTag);
  p = Put16(p,
            static_cast<uint16_t>(BufferFormat | (BufferCodes == TextCodes{} ? 0 : kCodesFollow) |
                                  kStampFollows | (modified ? kUnsavedEdits : 0)));
  p = Put32(p, Arena.tableEnd);
  p = Put32(p, Arena.top);
  p = Put32(p, Arena.lastLine);
  for (const UndoEntry& e : Undos.entries) {
    p = Put32(p, e.line);
    p = Put32(p, e.offset);
    p = Put32(p, e.column);
    p = Put16(p, e.flags);
  }
  Put16(p, Undos.current);
}

bool WriteAll(int handle, const uint8_t* bytes, uint32_t n) {
  return DosWrite(handle, bytes, n) == static_cast<int32_t>(n);
}
bool ReadAll(int handle, uint8_t* bytes, uint32_t n) {
  return DosRead(handle, bytes, n) == static_cast<int32_t>(n);
}

// Where the records of the arena start, and which of them a line names:
// two bitmaps over [0, top), so that the table and the ring are checked in
// one walk over the records.
class RecordMap {
 public:
  RecordMap() : size_(Arena.top / 8 + 1), bits_(static_cast<uint8_t*>(MemAlloc(2 * size_))) {
    if (!bits_) return;
    std::memset(bits_, 0, 2 * size_);
    uint32_t offset = 0;
    while (offset < Arena.top) {
      Set(bits_, offset);
      LineRecord record = Arena.Record(offset);
      // A length beyond the records (or beyond 32 bits) ends the walk.
      uint64_t next = uint64_t{offset} + record.Header() + record.Length();
      if (next > Arena.top) break;
      offset = static_cast<uint32_t>(next);
    }
    tiles_ = offset == Arena.top;
  }
  ~RecordMap() { MemFree(bits_); }
  RecordMap(const RecordMap&) = delete;
  RecordMap& operator=(const RecordMap&) = delete;

  // The map was made and the records tile [0, top).
  bool valid() const { return bits_ && tiles_; }
  bool Starts(uint32_t offset) const { return offset < Arena.top && Get(bits_, offset); }
  // Marks a record named; false when it was named before.
  bool Name(uint32_t offset) {
    if (Get(bits_ + size_, offset)) return false;
    Set(bits_ + size_, offset);
    return true;
  }

 private:
  static bool Get(const uint8_t* map, uint32_t offset) {
    return map[offset / 8] & (1u << offset % 8);
  }
  static void Set(uint8_t* map, uint32_t offset) {
    map[offset / 8] |= static_cast<uint8_t>(1u << offset % 8);
  }

  uint32_t size_;
  uint8_t* bits_;
  bool tiles_ = false;
};

// Every slot names a live record that lies within the records, or none,
// and no two slots name the same; the records tile [0, top).
bool TableAgrees(RecordMap& map) {
  if (!map.valid()) return false;
  LineTable table = Arena.Table();
  for (uint32_t line = 0; line <= Arena.lastLine; ++line) {
    uint32_t value = table.Get(line);
    if (value == NO_RECORD) continue;
    if (!map.Starts(value) || !Arena.Record(value).Live() || !map.Name(value)) return false;
  }
  return true;
}

// The ring may only name records of this image: anything else is
// history that undo could not apply safely.
bool RingAgrees(const RecordMap& map) {
  if (Undos.current >= kUndoEntries) return false;
  bool sentinel = false;
  for (const UndoEntry& e : Undos.entries) {
    if (e.flags & UNDO_OLDEST) sentinel = true;
    if (e.offset != NO_RECORD && !map.Starts(e.offset)) return false;
  }
  return sentinel;
}

// A save compares the document with its size and time as of now: the
// image stands for it (the user chose the image over a changed file).
void TakeDocumentStamp(const char* document) {
  DosFileStatus status;
  BufferStamp = DosStatPath(document, &status)
                    ? FileStamp{status.size, status.modified, status.inode}
                    : FileStamp{};
}

// ReadOnly follows the document's attribute (-1 when it has none).
// Part of a file is read-only too.
void TakeReadOnlyAttribute(int attributes) {
  if ((attributes > 0 && (attributes & DOS_ATTR_READONLY)) || (BufferFormat & FORMAT_PARTIAL))
    BufferFlags |= BUF_READ_ONLY;
  else
    BufferFlags &= ~BUF_READ_ONLY;
}

// The records of an image of the earlier layouts hold one-byte lengths
// and none of the bits of later forms: anything else is not such an image.
bool OldRecordsOnly() {
  for (uint32_t offset = 0; offset < Arena.top; offset += Arena.Record(offset).Extent()) {
    if (Arena.Record(offset).State() & ~(RECORD_LIVE | RECORD_FORM | kOldJoined)) return false;
  }
  return true;
}

// The pieces of each line of an image of the earlier layouts become one
// record, made above the others; the pieces die. *pieces tells whether any
// record was a piece (then undo could bring pieces back: the caller gives
// up the history). False when the arena has no room for the joined lines.
bool JoinOldPieces(uint8_t format, bool* pieces) {
  *pieces = false;
  for (uint32_t offset = 0; offset < Arena.top; offset += Arena.Record(offset).Extent()) {
    if (Arena.Record(offset).State() & kOldJoined) *pieces = true;
  }
  if (!*pieces) return true;
  LineTable table = Arena.Table();
  uint32_t lastLine = Arena.lastLine;
  auto joins = [&](uint32_t line) {
    uint32_t value = table.Get(line);
    return line < lastLine && value != NO_RECORD && (Arena.Record(value).State() & kOldJoined);
  };
  auto length = [&](uint32_t line) {
    uint32_t value = table.Get(line);
    return value == NO_RECORD ? 0u : Arena.Record(value).Length();
  };
  // Room for each joined line's text once more, above the records.
  uint64_t need = 0;
  for (uint32_t line = 0; line <= lastLine; ++line) {
    if (!joins(line)) continue;
    uint64_t total = 0;
    while (joins(line)) total += length(line++);
    total += length(line);
    if (total > kMaxLineLength) return false;
    need += LineRecord::HeaderFor(static_cast<uint32_t>(total)) + total;
  }
  uint32_t oldTop = Arena.top;
  if (Arena.top + need >= Arena.LowSlot()) return false;
  // The table is rewritten in place: line out's slot is written only once
  // the slots of the pieces it joins (from out on) were read.
  uint32_t out = 0;
  for (uint32_t line = 0; line <= lastLine; ++out) {
    if (!joins(line)) {
      table.Set(out, table.Get(line++));
      continue;
    }
    uint32_t first = line, total = 0;
    bool asRead = true;
    while (joins(line)) {
      asRead = asRead && (Arena.Record(table.Get(line)).Form() & RECORD_AS_READ);
      total += length(line++);
    }
    total += length(line);
    uint32_t end = table.Get(line);
    uint8_t form = (format & FORMAT_LF) ? 0 : RECORD_CR_LF;
    if (end != NO_RECORD)
      form = Arena.Record(end).Form();
    else
      asRead = false;
    if (!asRead) form = static_cast<uint8_t>(form & ~RECORD_AS_READ);
    uint32_t offset = Arena.top;
    LineRecord joined = Arena.Record(offset);
    joined.Init(total);
    Arena.top += joined.Extent();
    uint8_t* text = joined.Text();
    for (uint32_t piece = first; piece <= line; ++piece) {
      uint32_t value = table.Get(piece);
      if (value == NO_RECORD) continue;
      LineRecord record = Arena.Record(value);
      std::memcpy(text, record.Text(), record.Length());
      text += record.Length();
      record.SetLive(false);
    }
    joined.SetState(static_cast<uint8_t>(RECORD_LIVE | form));
    table.Set(out, offset);
    ++line;
  }
  Arena.lastLine = out - 1;
  for (uint32_t offset = 0; offset < oldTop; offset += Arena.Record(offset).Extent()) {
    LineRecord record = Arena.Record(offset);
    record.SetState(static_cast<uint8_t>(record.State() & ~kOldJoined));
  }
  return true;
}

}  // namespace

bool ReadVirtualImage(int handle, uint8_t* format, TextCodes* codes, VirtualImageState* state) {
  ArenaChanging();
  ArenaLineChanged(0);
  bool codesFollow = false;
  uint16_t formatWord = 0;
  uint8_t prefix[kVirtualPrefixBytes];
  if (!ReadAll(handle, prefix, kVirtualHeaderBytes16)) return false;
  // The layout: whole lines and 32-bit columns, 16-bit columns, or 16-bit
  // line numbers as well.
  bool current = Get16(prefix + 4) == kColumnsTag;
  bool wide = current || Get16(prefix + 4) == kWideTag;
  int headerBytes = wide ? kVirtualHeaderBytes : kVirtualHeaderBytes16;
  int prefixBytes = current ? kVirtualPrefixBytes
                    : wide  ? kVirtualPrefixBytesNarrow
                            : kVirtualPrefixBytes16;
  uint64_t records;
  uint32_t lastLine;
  if (wide) {
    if (!ReadAll(handle, prefix + kVirtualHeaderBytes16, headerBytes - kVirtualHeaderBytes16)) {
      return false;
    }
    records = Get32(prefix + 12);
    lastLine = Get32(prefix + 16);
    *format = static_cast<uint8_t>(Get16(prefix + 6));
    formatWord = Get16(prefix + 6);
    codesFollow = formatWord & kCodesFollow;
  } else {
    uint32_t base = GetLinear(prefix + 4);
    uint32_t top = GetLinear(prefix + 12);
    if (top < base) return false;
    records = top - base;
    lastLine = Get16(prefix + 16);
    uint32_t segment = Get16(prefix + 6);
    *format = (segment & ~3u) == kBaseSegment ? static_cast<uint8_t>(segment & 3) : 0;
  }
  uint64_t tableBytes = 4ull * (lastLine + 1ull);
  if (records + tableBytes > Arena.size) return false;

  if (!ReadAll(handle, prefix + headerBytes, prefixBytes - headerBytes)) return false;
  // From here on the arena is overwritten: a failure leaves it empty.
  Arena.top = static_cast<uint32_t>(records);
  Arena.lastLine = lastLine;
  bool complete = true;
  for (uint32_t done = 0; complete && done < records; done += kPiece) {
    uint32_t n = static_cast<uint32_t>(records - done < kPiece ? records - done : kPiece);
    complete = ReadAll(handle, Arena.base + done, n);
  }
  complete =
      complete && ReadAll(handle, Arena.base + Arena.LowSlot(), static_cast<uint32_t>(tableBytes));
  *codes = TextCodes{};
  if (complete && codesFollow) {
    uint8_t bytes[kCodesBytes];
    complete = ReadAll(handle, bytes, kCodesBytes) && GetCodes(bytes, *codes);
  }
  VirtualImageState read;
  read.modified = formatWord & kUnsavedEdits;
  if (complete && (formatWord & kStampFollows)) {
    uint8_t bytes[kVirtualStampBytes];
    complete = ReadAll(handle, bytes, kVirtualStampBytes);
    read.stamp = FileStamp{static_cast<int64_t>(Get64(bytes)),
                           static_cast<int64_t>(Get64(bytes + 8)), Get64(bytes + 16)};
    // A text that never matched a file it knew (size -1) is compared by
    // the DOS times, as an image without a stamp is.
    read.known = read.stamp.size >= 0;
  }
  if (!complete) {
    ArenaClear();
    return false;
  }
  RecordMap map;
  if (!TableAgrees(map) || (!current && !OldRecordsOnly())) {
    ArenaClear();
    return false;
  }
  const uint8_t* p = prefix + headerBytes;
  int lineBytes = wide ? 4 : 2;
  int columnBytes = current ? 4 : 2;
  for (UndoEntry& e : Undos.entries) {
    e.line = wide ? Get32(p) : Get16(p);
    e.offset = Get32(p + lineBytes);
    e.column = current ? Get32(p + lineBytes + 4) : Get16(p + lineBytes + 4);
    e.flags = Get16(p + lineBytes + 4 + columnBytes);
    p += lineBytes + 6 + columnBytes;
  }
  Undos.current = Get16(p);
  Undos.pending = 0;
  if (!RingAgrees(map)) UndoReset();
  // A line the earlier layouts kept in pieces is one line again; when that
  // cannot be done the image is not used (the file is loaded instead).
  bool pieces = false;
  if (!current && !JoinOldPieces(*format, &pieces)) {
    ArenaClear();
    return false;
  }
  if (pieces) UndoReset();
  if (state) *state = read;
  return true;
}

namespace {

// The image owed for the arena's text: which file, for which document, and
// the document's stamp when the text was loaded or saved.
struct Owed {
  bool active = false;
  char image[kDosPathMax] = "";
  char document[kDosPathMax] = "";
  uint32_t stamp = 0;
  FileStamp fileStamp;
};
Owed owed;

// The slot whose image and document are the owed ones, or -1 (freed,
// forgotten or emptied since).
int OwedSlot() {
  if (!owed.active) return -1;
  for (int s = 0; s < kFileSlots; ++s) {
    if (std::strcmp(VarGetString(kVarSlotVirtualFile + s), owed.image) == 0 &&
        std::strcmp(VarGetString(kVarSlotPath + s), owed.document) == 0) {
      return s;
    }
  }
  return -1;
}

void StopOwing() {
  owed.active = false;
  ArenaChangeHook = nullptr;
}

// The arena's image from the start of the open file, with the document's
// stamp.
bool WriteImageBytes(int handle, const FileStamp& stamp, bool modified) {
  uint8_t prefix[kVirtualPrefixBytes];
  EncodePrefix(prefix, modified);
  bool complete = WriteAll(handle, prefix, sizeof prefix);
  for (uint32_t done = 0; complete && done < Arena.top; done += kPiece) {
    uint32_t n = Arena.top - done < kPiece ? Arena.top - done : kPiece;
    complete = WriteAll(handle, Arena.base + done, n);
  }
  uint32_t low = Arena.LowSlot();
  complete = complete && WriteAll(handle, Arena.base + low, Arena.tableEnd + 4 - low);
  if (complete && !(BufferCodes == TextCodes{})) {
    uint8_t codes[kCodesBytes];
    PutCodes(codes, BufferCodes);
    complete = WriteAll(handle, codes, kCodesBytes);
  }
  uint8_t bytes[kVirtualStampBytes];
  Put64(
      Put64(Put64(bytes, static_cast<uint64_t>(stamp.size)), static_cast<uint64_t>(stamp.modified)),
      stamp.inode);
  return complete && WriteAll(handle, bytes, kVirtualStampBytes);
}

// The temporary file path names, opened for rewriting: only a file this
// editor made (its name's form, a private regular file of this user, no
// link). Anything else put in its place is left alone, and a new file is
// made instead; path then holds the new name. -1 when no file can be had.
int OpenOwnOrCreate(char* path, size_t size) {
  if (*path && IsTempFileName(path)) {
    int handle = DosOpenOwn(path, DOS_WRITE);
    if (handle >= 0) return handle;
  }
  return CreateTempFile(path, size);
}

// The arena into slot's image (created when the slot has none), stamped
// with stamp (the image file's time) and the document's fileStamp.
bool WriteImage(int slot, uint32_t stamp, const FileStamp& fileStamp, bool modified) {
  char path[kDosPathMax];
  std::snprintf(path, sizeof path, "%s", VarGetString(kVarSlotVirtualFile + slot));
  DosHandle image(OpenOwnOrCreate(path, sizeof path));
  if (!image.valid()) {
    VarSet(kVarSlotVirtualFile + slot, nullptr, 0);
    StorageReport({Fault::NO_VIRTUAL_FILE, 0, path});
    return false;
  }
  if (!WriteImageBytes(image.get(), fileStamp, modified)) {
    image.Close();
    DeleteTempFile(path);
    VarSet(kVarSlotVirtualFile + slot, nullptr, 0);
    return false;
  }
  VarSetString(kVarSlotVirtualFile + slot, path);
  DosSetFileTime(static_cast<uint16_t>(stamp), static_cast<uint16_t>(stamp >> 16), image.get());
  return image.Close() == 0;
}

// The current slot's document and its stamp; false (after the message)
// when the slot has none or it cannot be opened.
bool DocumentStamp(const char*& document, uint32_t& stamp) {
  document = VarGetString(kVarSlotPath + currentSlot);
  if (!*document) {
    StorageReport({Fault::NO_DOCUMENT});
    return false;
  }
  DosHandle file(DosOpen(document, DOS_READ));
  if (!file.valid()) {
    StorageReport({Fault::DOS_ERROR, LastDosError, document});
    return false;
  }
  stamp = DosGetFileTime(file.get());
  return true;
}

void WriteOwedImage() {
  WriteOwedVirtualFile();
}

// The owed slot is activated again before its text changed: restoring the
// image would bring back what the arena holds, so only what a restore sets
// beside the text is set. False when the buffer or the document changed
// since: then the image is written and read as usual.
bool KeepOwedText(uint16_t slot) {
  if (OwedSlot() != slot || (BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY | BUF_PSEUDO_FILE))) {
    return false;
  }
  if (!(StampOfFile(owed.document) == owed.fileStamp)) return false;
  int attributes = DosGetAttributes(owed.document);
  Undos.pending = 0;
  BufferFlags &= ~(BUF_READ_ONLY_LOCK | BUF_MARK_ACTIVE);
  TakeReadOnlyAttribute(attributes);
  ShowBufferFlags();
  SetBufferName(owed.document);
  if (slot != currentSlot) {
    previousSlot = currentSlot;
    currentSlot = slot;
  }
  return true;
}

}  // namespace

bool SaveVirtualFile() {
  if (BufferFlags & BUF_PSEUDO_FILE) return false;
  // The text has not changed since it was owed: it keeps that stamp.
  if (OwedSlot() == currentSlot) return WriteOwedVirtualFile();
  bool modified = BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY);
  // Unsaved edits are kept even when their document is gone from the disk:
  // the slot then asks whether to write it back ("Recover?").
  if (modified && *VarGetString(kVarSlotPath + currentSlot) &&
      !DosExists(VarGetString(kVarSlotPath + currentSlot), DOS_READ)) {
    return WriteImage(currentSlot, 0, BufferStamp, true);
  }
  const char* document;
  uint32_t stamp;
  if (!DocumentStamp(document, stamp)) return false;
  return WriteImage(currentSlot, stamp, BufferStamp, modified);
}

bool SaveVirtualFileLater() {
  if (BufferFlags & BUF_PSEUDO_FILE) return false;
  const char* document;
  uint32_t stamp;
  if (!DocumentStamp(document, stamp)) {
    // Whatever the image file holds is older than the text: it goes.
    StopOwing();
    DeleteTempFile(VarGetString(kVarSlotVirtualFile + currentSlot));
    VarSet(kVarSlotVirtualFile + currentSlot, nullptr, 0);
    return false;
  }
  int slot = OwedSlot();
  // An image owed for other text than the arena's cannot be written any
  // more: it goes, and its slot loads from disk when it is next shown.
  if (slot >= 0 && slot != currentSlot) {
    DeleteTempFile(owed.image);
    VarSet(kVarSlotVirtualFile + slot, nullptr, 0);
  }
  char path[kDosPathMax];
  std::snprintf(path, sizeof path, "%s", VarGetString(kVarSlotVirtualFile + currentSlot));
  if (!*path) {
    DosHandle image(CreateTempFile(path, sizeof path));
    if (!image.valid()) {
      StopOwing();
      StorageReport({Fault::NO_VIRTUAL_FILE, 0, path});
      return false;
    }
    VarSetString(kVarSlotVirtualFile + currentSlot, path);
  }
  owed.active = true;
  std::snprintf(owed.image, sizeof owed.image, "%s", path);
  std::snprintf(owed.document, sizeof owed.document, "%s", document);
  owed.stamp = stamp;
  owed.fileStamp = BufferStamp;
  ArenaChangeHook = WriteOwedImage;
  return true;
}

bool VirtualFileOwed() {
  return OwedSlot() >= 0;
}

bool WriteOwedVirtualFile() {
  int slot = OwedSlot();
  uint32_t stamp = owed.stamp;
  FileStamp fileStamp = owed.fileStamp;
  StopOwing();
  return slot < 0 || WriteImage(slot, stamp, fileStamp, false);
}

void ForgetOwedVirtualFile() {
  StopOwing();
}

bool WriteEditsImage(char* path, size_t size) {
  DosHandle image(OpenOwnOrCreate(path, size));
  if (!image.valid()) return false;
  if (!WriteImageBytes(image.get(), BufferStamp, true)) {
    image.Close();
    DeleteTempFile(path);
    return false;
  }
  // Against a power loss: on its way to the disk now, without waiting.
  DosStartCommit(image.get());
  return image.Close() == 0;
}

bool ReadEditsImage(const char* path, const char* document, const FileStamp* stamp) {
  DosHandle image(IsTempFileName(path) ? DosOpenOwn(path, DOS_READ) : -1);
  uint8_t format;
  TextCodes codes;
  VirtualImageState state;
  if (!image.valid() || !ReadVirtualImage(image.get(), &format, &codes, &state)) return false;
  image.Close();
  BufferFormat = format;
  BufferCodes = codes;
  BufferFlags &= ~(BUF_LINE_DIRTY | BUF_PSEUDO_FILE | BUF_READ_ONLY_LOCK | BUF_MARK_ACTIVE);
  BufferFlags |= BUF_MODIFIED;
  if (stamp)
    BufferStamp = *stamp;
  else if (state.known)
    BufferStamp = state.stamp;
  else
    TakeDocumentStamp(document);
  TakeReadOnlyAttribute(DosGetAttributes(document));
  ShowBufferFlags();
  SetBufferName(document);
  return true;
}

bool VirtualFileModified(int slot) {
  if (slot < 0 || slot >= kFileSlots) return false;
  const char* path = VarGetString(kVarSlotVirtualFile + slot);
  DosHandle image(IsTempFileName(path) ? DosOpenOwn(path, DOS_READ) : -1);
  uint8_t header[8];
  return image.valid() && ReadAll(image.get(), header, sizeof header) &&
         (Get16(header + 4) == kWideTag || Get16(header + 4) == kColumnsTag) &&
         (Get16(header + 6) & kUnsavedEdits);
}

namespace {

// What to do with an image whose document another program changed since
// the image's text matched it.
enum class Changed { RELOAD, KEEP, GIVE_UP };

Changed AskRefresh(const char* document, bool modified) {
  if (!modified) {
    Answer answer = StorageAsk(Question::REFRESH, document);
    if (answer == Answer::YES) return Changed::RELOAD;
    return answer == Answer::NO ? Changed::KEEP : Changed::GIVE_UP;
  }
  // Unsaved edits go only when the user says so; Esc keeps them.
  return StorageAsk(Question::REFRESH_MODIFIED, document) == Answer::YES ? Changed::RELOAD
                                                                         : Changed::KEEP;
}

}  // namespace

uint8_t RestoreVirtualFile(uint16_t slot) {
  if (KeepOwedText(slot)) return RESTORE_DONE;
  // Any other image is read only once the owed one is on disk.
  WriteOwedVirtualFile();
  char path[kDosPathMax];
  std::snprintf(path, sizeof path, "%s", VarGetString(kVarSlotVirtualFile + slot));
  if (!*path) return RESTORE_NONE;
  // Only an image this editor wrote is read: a name of another form, or a
  // link or someone else's file in its place, is forgotten and left alone.
  DosHandle image(IsTempFileName(path) ? DosOpenOwn(path, DOS_READ) : -1);
  if (!image.valid()) {
    VarSet(kVarSlotVirtualFile + slot, nullptr, 0);
    return RESTORE_NONE;
  }
  char document[kDosPathMax];
  std::snprintf(document, sizeof document, "%s", VarGetString(kVarSlotPath + slot));
  bool recovering = false;
  int attributes = 0;
  uint32_t imageTime = DosGetFileTime(image.get());
  {
    DosHandle file(DosOpen(document, DOS_READ));
    if (!file.valid()) {
      uint16_t code = LastDosError;
      if (DosPlaceUnreachable(code)) {
        StorageReport({Fault::DOS_ERROR, code, document});
        return RESTORE_GIVE_UP;
      }
      if (StorageAsk(Question::RECOVER, document) != Answer::YES) {
        image.Close();
        DeleteTempFile(path);
        VarSet(kVarSlotVirtualFile + slot, nullptr, 0);
        return RESTORE_GIVE_UP;
      }
      recovering = true;
    } else {
      attributes = DosGetAttributes(document);
    }
  }
  uint8_t format;
  TextCodes codes;
  VirtualImageState state;
  if (!ReadVirtualImage(image.get(), &format, &codes, &state)) return RESTORE_NONE;
  image.Close();
  if (!recovering) {
    // An image that carries the document's stamp is compared by it, to the
    // nanosecond and the inode; an older one by the DOS times.
    bool changed;
    if (state.known) {
      changed = !(StampOfFile(document) == state.stamp);
    } else {
      DosHandle file(DosOpen(document, DOS_READ));
      uint32_t documentTime = file.valid() ? DosGetFileTime(file.get()) : 0;
      changed = documentTime && imageTime && documentTime != imageTime;
    }
    if (changed) {
      switch (AskRefresh(document, state.modified)) {
        case Changed::RELOAD:
          ArenaClear();
          return RESTORE_NONE;
        case Changed::GIVE_UP:
          ArenaClear();
          return RESTORE_GIVE_UP;
        case Changed::KEEP:
          break;
      }
    }
  }

  BufferFormat = format;
  BufferCodes = codes;
  BufferFlags &=
      ~(BUF_MODIFIED | BUF_LINE_DIRTY | BUF_PSEUDO_FILE | BUF_READ_ONLY_LOCK | BUF_MARK_ACTIVE);
  if (state.modified) BufferFlags |= BUF_MODIFIED;
  BufferStamp = FileStamp{};
  if (!recovering) {
    // The text keeps the stamp of the file it matched: a save asks before
    // it overwrites what another program wrote since.
    if (state.known)
      BufferStamp = state.stamp;
    else
      TakeDocumentStamp(document);
    TakeReadOnlyAttribute(attributes);
  }
  ShowBufferFlags();
  SetBufferName(document);
  if (slot != currentSlot) {
    previousSlot = currentSlot;
    currentSlot = slot;
  }
  return recovering ? RESTORE_RECOVERED : RESTORE_DONE;
}
