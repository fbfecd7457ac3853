#include "storage/save_file.h"

#include <bit>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "core/console/console.h"
#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "core/errors.h"
#include "core/heap.h"
#include "core/varstore.h"
#include "storage/buffer.h"
#include "storage/encoding.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/storage_hooks.h"
#include "storage/temp_files.h"
#include "storage/undo.h"
#include "storage/virtual_file.h"

void (*SaveFileRequester)(char* name, size_t size, const char* start) = nullptr;

namespace {

constexpr size_t kOutputSize = 65535;
constexpr int kProgressEvery = 10;
constexpr int kTabStop = 8;
constexpr const char* kNewSuffix = ".pwsave";
// A line as written takes at most this many bytes per character of its
// text, and its line end.
constexpr size_t kBytesPerCharacter = 3;
constexpr size_t kLineEndBytes = 2;

// The output buffer with its fill pointer, written out when full.
class Output {
 public:
  explicit Output(int handle)
      : handle_(handle), data_(static_cast<uint8_t*>(MemAlloc(kOutputSize))) {}
  ~Output() { MemFree(data_); }
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  bool valid() const { return data_ != nullptr; }
  // Room for n bytes at the fill pointer, written out first when the
  // buffer has less (and made larger for a line longer than it); null on a
  // failed or short write, or when no larger buffer can be had.
  uint8_t* Room(size_t n) {
    if (fill_ + n > capacity_ && !Flush()) return nullptr;
    if (n > capacity_) {
      auto* larger = static_cast<uint8_t*>(MemAlloc(n));
      if (!larger) return nullptr;
      MemFree(data_);
      data_ = larger;
      capacity_ = n;
    }
    return data_ + fill_;
  }
  // The n bytes put into the room are kept.
  void Advance(size_t n) { fill_ += n; }
  bool Flush() {
    if (fill_ == 0) return true;
    bool complete =
        DosWrite(handle_, data_, static_cast<uint32_t>(fill_)) == static_cast<int32_t>(fill_);
    if (complete) written_ += static_cast<int64_t>(fill_);
    fill_ = 0;
    return complete;
  }
  // The bytes written out so far.
  int64_t Written() const { return written_; }

 private:
  int handle_;
  uint8_t* data_;
  size_t capacity_ = kOutputSize;
  size_t fill_ = 0;
  int64_t written_ = 0;
};

// Blanks to tabs at the fixed stops of 8: a blank at column c starts a
// tab when the 8 - c % 8 columns up to the stop (at least two) are blank.
size_t CompressTabs(const char* text, size_t length, char* out) {
  size_t o = 0;
  for (size_t c = 0; c < length;) {
    if (text[c] == ' ') {
      size_t n = kTabStop - c % kTabStop;
      size_t blanks = 0;
      while (blanks < n && c + blanks < length && text[c + blanks] == ' ') ++blanks;
      if (n >= 2 && blanks == n) {
        out[o++] = '\t';
        c += n;
        continue;
      }
    }
    out[o++] = text[c++];
  }
  return o;
}

// Whether the buffer being written has codes: taken once a save.
bool bufferHasCodes = false;

// The cursor of the buffer being saved: its line may still be in the line
// buffer, unstored.
struct {
  uint32_t line;
  uint32_t column;
} cursor;

constexpr uint64_t kOnes = 0x0101010101010101u;
constexpr uint64_t kHigh = 0x80 * kOnes;

uint64_t Word(const void* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The last two bytes of the eight in word, in either order.
uint16_t LastTwoBytes(uint64_t word) {
  return static_cast<uint16_t>(std::endian::native == std::endian::little ? word >> 48 : word);
}

// Whether CompressTabs would turn any blanks of text into a tab: that
// takes a run of blanks through the last two columns before a stop.
bool BlanksBeforeAStop(const char* text, size_t length) {
  for (size_t stop = kTabStop; stop <= length; stop += kTabStop) {
    if (text[stop - 2] == ' ' && text[stop - 1] == ' ') return true;
  }
  return false;
}

// Whether a record's text goes to the file as it stands: no tab or NUL
// (which read as blanks), no blanks that would become a tab unless tabs
// stay expanded, and nothing to encode. Most lines of most files. Eight
// columns a step; any byte below 0x0A (NUL, Tab and a few other controls)
// sends the line the long way, which is always right.
bool WrittenAsStored(const uint8_t* text, size_t length) {
  bool blanksCount = !(BufferFlags & BUF_EXPAND_TABS);
  uint64_t highCounts = (BufferFormat & FORMAT_UTF8) ? kHigh : 0;
  // Codes are below 0x20: with any, every control byte sends the line the
  // long way.
  uint8_t low = bufferHasCodes ? 0x20 : 0x0A;
  size_t i = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t word = Word(text + i);
    if (((word - low * kOnes) & ~word & kHigh) || (word & highCounts)) return false;
    // Blanks in the two columns before a stop would become a tab.
    if (blanksCount && LastTwoBytes(word) == 0x2020) return false;
  }
  // A stop needs eight columns: the rest of a line holds none.
  for (; i < length; ++i) {
    if (text[i] < low || (text[i] & highCounts)) return false;
  }
  return true;
}

// Text of the buffer in UTF-8: ASCII as it stands, the upper half and the
// codes as their characters.
size_t EncodeText(const uint8_t* bytes, size_t length, uint8_t* out) {
  const bool codes = bufferHasCodes;
  size_t o = 0;
  for (size_t i = 0; i < length;) {
    size_t run = codes ? PlainPrefix(bytes + i, length - i, BufferCodes)
                       : AsciiPrefix(bytes + i, length - i);
    std::memcpy(out + o, bytes + i, run);
    o += run;
    i += run;
    if (i < length) o += static_cast<size_t>(EncodeCp437Char(bytes[i++], out + o, &BufferCodes));
  }
  return o;
}

// An expanded line as the file holds it: blanks to tabs, encoded.
size_t FormatExpanded(const char* expanded, size_t length, uint8_t* out) {
  TextLine text;
  const char* source = expanded;
  if (!(BufferFlags & BUF_EXPAND_TABS) && BlanksBeforeAStop(expanded, length)) {
    text.resize(length);
    length = CompressTabs(expanded, length, text.data());
    source = text.data();
  }
  auto* bytes = reinterpret_cast<const uint8_t*>(source);
  if (!(BufferFormat & FORMAT_UTF8)) {
    std::memcpy(out, bytes, length);
    return length;
  }
  return EncodeText(bytes, length, out);
}

// A line read from the file and never changed: its bytes as they were,
// encoded again where the buffer holds them decoded.
size_t FormatAsRead(const uint8_t* text, size_t length, uint8_t* out) {
  if (!(BufferFormat & FORMAT_UTF8)) {
    std::memcpy(out, text, length);
    return length;
  }
  return EncodeText(text, length, out);
}

// Whether a changed line kept bytes of the line as read that its expansion
// would lose: a tab, a NUL or a blank at its end (blanks typed there are
// never stored). Such a line is written as it stands.
bool KeepsOwnBytes(const uint8_t* text, size_t length) {
  if (length == 0) return false;
  return text[length - 1] == ' ' || std::memchr(text, '\t', length) ||
         std::memchr(text, '\0', length);
}

// Line i as the file holds it: an unchanged line as it was read, a changed
// one with tabs and encoding; then its line end, unless the file ends
// without one. With cursorUnstored the cursor line is written from the
// line buffer, as it will be stored. False when no room could be had.
bool FormatLine(uint32_t line, Output& output, bool cursorUnstored) {
  const uint8_t* text = nullptr;
  size_t length = 0;
  uint8_t form = (BufferFormat & FORMAT_LF) ? 0 : RECORD_CR_LF;
  TextLine cursorText;
  if (cursorUnstored && line == cursor.line) {
    length = LineBufferAsStored(line, &cursorText);
    text = reinterpret_cast<const uint8_t*>(cursorText.data());
  } else {
    uint32_t offset = line <= Arena.lastLine ? Arena.Table().Get(line) : NO_RECORD;
    if (offset != NO_RECORD && offset < Arena.top) {
      LineRecord record = Arena.Record(offset);
      text = record.Text();
      length = record.Length();
      form = record.Form();
    }
  }
  uint8_t* out;
  size_t o = 0;
  if (text && ((form & RECORD_AS_READ) || KeepsOwnBytes(text, length))) {
    if (!(out = output.Room(kBytesPerCharacter * length + kLineEndBytes))) return false;
    o = FormatAsRead(text, length, out);
  } else if (text && WrittenAsStored(text, length)) {
    if (!(out = output.Room(length + kLineEndBytes))) return false;
    std::memcpy(out, text, length);
    o = length;
  } else if (text) {
    TextLine expanded;
    size_t columns = ExpandText(text, length, &expanded);
    if (!(out = output.Room(kBytesPerCharacter * columns + kLineEndBytes))) return false;
    o = FormatExpanded(expanded.data(), columns, out);
  } else if (!(out = output.Room(kLineEndBytes))) {
    return false;
  }
  bool ends = line < Arena.lastLine || !(BufferFormat & FORMAT_NO_FINAL_END);
  if (ends) {
    if (form & RECORD_CR_LF) out[o++] = '\r';
    out[o++] = '\n';
  }
  output.Advance(o);
  return true;
}

enum class Written { OK, RETRY, FAILED, IN_PLACE };

// Reports the DOS error code on target; the user may choose to try again.
Written AskRetry(uint16_t code, const char* target) {
  return StorageReport({Fault::DOS_ERROR, code, target}) ? Written::RETRY : Written::FAILED;
}

// The DOS error code, or a full disk for a short write. No memory for the
// output buffer is that alone: nothing was written.
Written ReportWriteError(uint16_t code, const char* target) {
  if (code == DOS_ERR_NO_MEMORY) {
    StorageReport({Fault::NO_SAVE_MEMORY});
    return Written::FAILED;
  }
  if (code != 0) return AskRetry(code, target);
  StorageReport({Fault::DISK_FULL, 0, target});
  return Written::FAILED;
}

// Reports a DOS error that ends the save.
void ReportDosError(uint16_t code, const char* target) {
  StorageReport({Fault::DOS_ERROR, code, target});
}

// Every line into the open file from its current position, flushed to the
// disk; *bytes counts what was written. False on a failed or short write,
// with the DOS error code (0 for a short one, DOS_ERR_NO_MEMORY when no
// output buffer could be had) in *code.
bool WriteText(int handle, const char* target, bool cursorUnstored, int64_t* bytes,
               uint16_t* code) {
  Output output(handle);
  *code = 0;
  *bytes = 0;
  if (!output.valid()) {
    *code = DOS_ERR_NO_MEMORY;
    return false;
  }
  if (StorageHook.saving) StorageHook.saving(target);
  bool complete = true;
  bufferHasCodes = !BufferCodes.Empty();
  for (uint32_t line = 0; line <= Arena.lastLine && complete; ++line) {
    if (line % kProgressEvery == 0 && StorageHook.progress) StorageHook.progress(line);
    complete = FormatLine(line, output, cursorUnstored);
  }
  complete = complete && output.Flush() && DosCommit(handle);
  *bytes = output.Written();
  if (!complete) *code = LastDosError;
  return complete;
}

// One attempt at writing the whole buffer to fresh, beside target (whose
// file is real); the new file gets the owner, group, permission bits and
// extended attributes (ACLs among them) of the old one, and IN_PLACE comes
// back when it cannot.
Written WriteBeside(const char* target, const char* real, const char* fresh,
                    const DosFileStatus* old, bool cursorUnstored) {
  DosDelete(fresh);  // left by an interrupted save
  DosHandle file(old ? DosCreateNew(fresh) : DosCreate(fresh, 0));
  if (!file.valid()) {
    return AskRetry(LastDosError, target);
  }
  if (old &&
      (!DosGiveOwnerAndMode(*old, file.get()) || !DosCopyExtendedAttributes(real, file.get()))) {
    file.Close();
    DosDelete(fresh);
    return Written::IN_PLACE;
  }
  int64_t bytes;
  uint16_t code;
  bool complete = WriteText(file.get(), target, cursorUnstored, &bytes, &code);
  if (complete && file.Close() != 0) complete = false, code = LastDosError;
  if (complete) return Written::OK;
  file.Close();
  DosDelete(fresh);
  return ReportWriteError(code, target);
}

// Copies the whole of from into to, both from their start; to is cut to
// the length copied and flushed to the disk.
bool CopyContents(int from, int to) {
  void* piece = MemAlloc(kOutputSize);
  if (!piece) return false;
  bool ok = DosSeek(from, 0, DOS_SEEK_SET) == 0 && DosSeek(to, 0, DOS_SEEK_SET) == 0;
  int64_t total = 0;
  int32_t got = 0;
  while (ok && (got = DosRead(from, piece, kOutputSize)) > 0) {
    ok = DosWrite(to, piece, static_cast<uint32_t>(got)) == got;
    total += got;
  }
  MemFree(piece);
  return ok && got == 0 && DosTruncate(to, total) && DosCommit(to);
}

// Writes the buffer into the file itself, keeping its inode, its links,
// owner and place: the old contents are first copied aside into a
// temporary file and put back when the write fails.
Written WriteInPlace(const char* target, const char* real, bool cursorUnstored) {
  DosHandle file(DosOpen(real, DOS_READWRITE));
  if (!file.valid()) {
    return AskRetry(LastDosError, target);
  }
  char asidePath[kDosPathMax];
  DosHandle aside(CreateTempFile(asidePath, sizeof asidePath));
  if (!aside.valid() || !CopyContents(file.get(), aside.get())) {
    uint16_t code = LastDosError ? LastDosError : uint16_t{DOS_ERR_WRITE_FAULT};
    if (aside.valid()) {
      aside.Close();
      DosDelete(asidePath);
    }
    return AskRetry(code, target);
  }
  int64_t bytes = 0;
  uint16_t code = 0;
  bool complete = DosSeek(file.get(), 0, DOS_SEEK_SET) == 0 &&
                  WriteText(file.get(), target, cursorUnstored, &bytes, &code) &&
                  DosTruncate(file.get(), bytes) && DosCommit(file.get());
  if (!complete && code == 0) code = LastDosError;
  bool restored = complete || CopyContents(aside.get(), file.get());
  complete = file.Close() == 0 && complete;
  if (!complete && code == 0) code = LastDosError;
  aside.Close();
  if (restored) {
    DosDelete(asidePath);
  } else {
    // The file holds neither text: the old one stays aside for the user.
    StorageReport({Fault::OLD_TEXT_KEPT, 0, target, asidePath});
    return Written::FAILED;
  }
  return complete ? Written::OK : ReportWriteError(code, target);
}

bool IsBakExtension(const char* extension) {
  const char* bak = "bak";
  for (; *extension && *bak; ++extension, ++bak) {
    if (std::tolower(static_cast<unsigned char>(*extension)) != *bak) return false;
  }
  return !*extension && !*bak;
}

// Asks for a name; false when none was chosen or the user cancelled.
bool ChooseName(char* name, size_t size) {
  const char* start = BufferFullName() ? BufferFullName() : "";
  for (;;) {
    if (!SaveFileRequester) return false;
    SaveFileRequester(name, size, start);
    if (!*name) return false;
    if (BufferFullName() && std::strcmp(name, BufferFullName()) == 0) return true;
    if (!DosExists(name, DOS_READ)) return true;
    Answer answer = StorageAsk(Question::OVERWRITE, name);
    if (answer == Answer::YES) return true;
    if (answer != Answer::NO) return false;
    start = name;
  }
}

}  // namespace

namespace {

// The ".bak" name of path in out; false when path is a ".bak" file itself
// or the name does not fit (*code then tells why).
bool BackupName(const char* path, char* out, size_t size, int* code) {
  *code = 0;
  const char* slash = std::strrchr(path, '/');
  const char* base = slash ? slash + 1 : path;
  const char* dot = std::strrchr(base, '.');
  if (dot && IsBakExtension(dot + 1)) return false;
  size_t stem = static_cast<size_t>((dot ? dot : base + std::strlen(base)) - path);
  if (stem + 5 > size) {
    *code = DOS_ERR_PATH_NOT_FOUND;
    return false;
  }
  std::memcpy(out, path, stem);
  std::strcpy(out + stem, ".bak");
  return true;
}

// The backup of a file written in place: a copy, since the file itself
// stays where it is. 0 or the DOS error code.
int CopyBackup(const char* path) {
  if (!(BufferFlags & BUF_BACKUP)) return 0;
  char backup[kDosPathMax];
  int code;
  if (!BackupName(path, backup, sizeof backup, &code)) return code;
  DosHandle from(DosOpen(path, DOS_READ));
  if (!from.valid()) return 0;
  DosDelete(backup);
  DosHandle to(DosCreate(backup, 0));
  if (!to.valid() || !CopyContents(from.get(), to.get())) {
    code = LastDosError ? LastDosError : uint16_t{DOS_ERR_WRITE_FAULT};
    to.Close();
    DosDelete(backup);
    return code;
  }
  return to.Close() == 0 ? 0 : LastDosError;
}

// Whether the two names lead to one file.
bool SameFile(const char* a, const char* b) {
  if (std::strcmp(a, b) == 0) return true;
  DosFileStatus first, second;
  return DosStatPath(a, &first) && DosStatPath(b, &second) && first.device == second.device &&
         first.inode == second.inode;
}

// Another program (or another editor) wrote the file since it was read
// or last saved.
bool ChangedOnDisk(const char* path) {
  if (BufferStamp.size < 0) return false;
  FileStamp now = StampOfFile(path);
  return now.size >= 0 && !(now == BufferStamp);
}

// When this run began, in the nanoseconds of a file's time: a save file
// older than that was left by an earlier run.
const int64_t runStart = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();

}  // namespace

bool StoreLineAsCommand(uint32_t line, uint32_t column) {
  UndoBeginCommand(column);
  bool stored = StoreLineBuffer(line);
  UndoEndCommand();
  if (StorageHook.statusChanged) StorageHook.statusChanged();
  return stored;
}

void RemoveStaleSaveFile(const char* document) {
  char real[kDosPathMax];
  if (!DosResolveLinks(document, real, sizeof real)) return;
  char fresh[kDosPathMax];
  if (std::snprintf(fresh, sizeof fresh, "%s%s", real, kNewSuffix) >=
      static_cast<int>(sizeof fresh))
    return;
  char resolved[kDosPathMax];
  if (!DosResolveLinks(fresh, resolved, sizeof resolved) || std::strcmp(resolved, fresh) != 0)
    return;
  DosFileStatus status;
  if (!DosStatPath(fresh, &status) || !status.regular || status.links != 1 ||
      status.owner != DosUserId() || status.modified >= runStart) {
    return;
  }
  DosDelete(fresh);
}

int MakeBackup(const char* path) {
  if (!(BufferFlags & BUF_BACKUP)) return 0;
  if (!DosExists(path, DOS_WRITE)) {
    LastDosError = DOS_ERR_FILE_NOT_FOUND;
    return 0;
  }
  char backup[kDosPathMax];
  int code;
  if (!BackupName(path, backup, sizeof backup, &code)) return code;
  DosDelete(backup);
  return DosRename(path, backup);
}

bool SaveBuffer(int mode, uint32_t cursorLine, uint32_t cursorColumn) {
  cursor = {cursorLine, cursorColumn};
  // A change still in the cursor line counts as much as a stored one.
  bool changed = BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY);
  if (mode == SAVE_PERIODIC) mode = SAVE_IF_MODIFIED;
  if (!changed && mode == SAVE_IF_MODIFIED) return true;
  // An unedited buffer whose file is still the one read has nothing to
  // write: the file keeps its bytes, its inode and its time.
  if (!changed && mode == SAVE_ALWAYS && BufferFullName() && BufferStamp.size >= 0 &&
      StampOfFile(BufferFullName()) == BufferStamp) {
    return true;
  }

  // The cursor line first: when it cannot be stored nothing is touched.
  // While the image of the text as last saved is still owed, only the
  // cursor line changed: it is stored after the attempt instead, so that a
  // failed save still finds that text in the arena for the image, and a
  // save that succeeds never writes it.
  bool lineAfter =
      VirtualFileOwed() && (BufferFlags & BUF_LINE_DIRTY) && CanStoreLineBuffer(cursor.line);
  auto storeLine = [] { return StoreLineAsCommand(cursor.line, cursor.column); };
  auto fail = [&] {
    if (lineAfter) storeLine();
    return false;
  };
  if (!lineAfter && !storeLine()) return false;

  char target[kDosPathMax];
  if (BufferFullName() && mode != SAVE_AS) {
    std::snprintf(target, sizeof target, "%s", BufferFullName());
  } else if (!ChooseName(target, sizeof target)) {
    return fail();
  }
  for (;;) {
    bool own = BufferFullName() && SameFile(target, BufferFullName());
    // Part of a file never replaces the whole of it.
    if (own && (BufferFormat & FORMAT_PARTIAL)) {
      StorageReport({Fault::PARTIAL_FILE, 0, target});
      return fail();
    }
    if (!own || !ChangedOnDisk(target)) break;
    Answer answer = StorageAsk(Question::CHANGED_ON_DISK, target);
    if (answer == Answer::YES) break;
    if (answer != Answer::NO || !ChooseName(target, sizeof target)) return fail();
  }
  // A file that says it may not be written is not replaced behind its
  // back, not even by one who may (root): the user is asked first.
  int attributes = DosGetAttributes(target);
  DosFileStatus status;
  bool noWriteBits = DosStatPath(target, &status) && status.regular && !(status.mode & 0222);
  if ((attributes >= 0 && (attributes & DOS_ATTR_READONLY)) || noWriteBits) {
    if (StorageAsk(Question::SAVE_READ_ONLY, target) != Answer::YES) return fail();
  }
  // Through a symbolic link the file it names is written; the link stays.
  char real[kDosPathMax];
  if (!DosResolveLinks(target, real, sizeof real)) {
    ReportDosError(LastDosError, target);
    return fail();
  }
  DosFileStatus old;
  bool exists = DosStatPath(real, &old);
  if (exists && !old.regular) {
    ReportDosError(DOS_ERR_ACCESS_DENIED, target);
    return fail();
  }
  char fresh[kDosPathMax];
  size_t length = std::strlen(real);
  if (length + std::strlen(kNewSuffix) >= sizeof fresh) {
    ReportDosError(DOS_ERR_PATH_NOT_FOUND, target);
    return fail();
  }
  std::memcpy(fresh, real, length);
  std::strcpy(fresh + length, kNewSuffix);

  // A file with other names, or in a directory the user may not change,
  // keeps its inode: it is written in place. So is one whose owner, group
  // or extended attributes (ACLs) a new file could not get.
  bool inPlace = exists && (old.links > 1 || !DosMayWriteDirectoryOf(real));
  Written written = Written::FAILED;
  if (!inPlace) {
    while ((written = WriteBeside(target, real, fresh, exists ? &old : nullptr, lineAfter)) ==
           Written::RETRY) {
    }
    inPlace = written == Written::IN_PLACE;
    if (written != Written::OK && !inPlace) return fail();
  }
  int code = 0;
  if (inPlace) {
    code = CopyBackup(real);
    if (code != 0) {
      ReportDosError(code, target);
      return fail();
    }
    while ((written = WriteInPlace(target, real, lineAfter)) == Written::RETRY) {
    }
    if (written != Written::OK) return fail();
  } else {
    // The previous text becomes the backup only now that the new one is safe.
    code = MakeBackup(real);
    if (code == 0) code = DosRename(fresh, real);
    if (code != 0) {
      DosDelete(fresh);
      ReportDosError(code, target);
      return fail();
    }
  }
  if (lineAfter) {
    ForgetOwedVirtualFile();  // the saved text is owed next
    storeLine();
  }

  BufferFlags &= ~(BUF_MODIFIED | BUF_LINE_DIRTY | BUF_MARK_ACTIVE);
  // The file now holds the whole buffer, as just written.
  BufferFormat &= ~FORMAT_PARTIAL;
  BufferStamp = StampOfFile(real);
  if (!(BufferFlags & BUF_PSEUDO_FILE)) VarSetString(kVarSlotPath + currentSlot, target);
  SetBufferName(target);
  SaveVirtualFileLater();
  return true;
}
