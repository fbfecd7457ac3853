#include "shell/state_keeper.h"

#include <cstdio>
#include <cstring>

#include "config/profile.h"
#include "core/console/console.h"
#include "core/dos/dos.h"
#include "core/shorten_path.h"
#include "core/varstore.h"
#include "editor/clipboard.h"
#include "editor/clipboard_keep.h"
#include "editor/current_line.h"
#include "editor/file_slots.h"
#include "editor/view.h"
#include "help/topics.h"
#include "shell/dispatch_depth.h"
#include "shell/run_records.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/temp_file_slots.h"
#include "storage/temp_files.h"
#include "storage/undo.h"
#include "storage/virtual_file.h"
#include "ui/msgbox.h"
#include "ui/screen_pages.h"

namespace {

constexpr size_t kMarkerBytes = 8;

struct Keeper {
  bool active = false;
  bool profileWritable = false;
  uint64_t seen = 0;       // the state's fingerprint at the last look
  uint64_t written = 0;    // ... when it was last written
  uint32_t changedAt = 0;  // tick of the last change seen
  uint64_t profile = 0;    // what the profile last written says, in short
};
Keeper keeper;
// The exit keeps the crash image for the next start.
bool keptForNextStart = false;

void PutBytes(uint8_t* p, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint64_t GetBytes(const uint8_t* p, int n) {
  uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}
void PutLong(uint8_t* p, uint32_t v) {
  PutBytes(p, v, 4);
}
uint32_t GetLong(const uint8_t* p) {
  return static_cast<uint32_t>(GetBytes(p, 4));
}

// kVarEditsSlot: the slot (16 bits), then the document's size, time and
// inode (64 bits each) as the run whose edits the image holds read it. A
// record of 18 bytes has no inode.
constexpr size_t kEditsSlotBytes = 26;
constexpr size_t kEditsSlotBytesNoInode = 18;

void StoreEditsSlot() {
  uint8_t record[kEditsSlotBytes];
  PutBytes(record, currentSlot, 2);
  PutBytes(record + 2, static_cast<uint64_t>(BufferStamp.size), 8);
  PutBytes(record + 10, static_cast<uint64_t>(BufferStamp.modified), 8);
  PutBytes(record + 18, BufferStamp.inode, 8);
  VarSet(kVarEditsSlot, record, sizeof record);
}

// FNV-1a over bytes, continuing from hash.
uint64_t Mix(uint64_t hash, const void* bytes, size_t n) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  for (size_t i = 0; i < n; ++i) hash = (hash ^ p[i]) * 0x100000001b3ull;
  return hash;
}
// The same for a long text, eight bytes a step: a line being typed may be
// megabytes long.
uint64_t MixWords(uint64_t hash, const char* bytes, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, sizeof word);
    hash = (hash ^ word) * 0x100000001b3ull;
  }
  return Mix(hash, bytes + i, n - i);
}
template <typename T>
uint64_t MixValue(uint64_t hash, T value) {
  return Mix(hash, &value, sizeof value);
}

// What the state write keeps, in a few words: the buffer's text (the
// arena's extent, the undo position and the cursor line being typed), the
// clipboard and the temporary files and documents the profile names. Cheap
// enough to take at every idle call.
uint64_t Fingerprint() {
  uint64_t h = 0xcbf29ce484222325ull;
  h = MixValue(h, static_cast<uint16_t>(BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY)));
  h = MixValue(h, currentSlot);
  h = MixValue(h, Arena.top);
  h = MixValue(h, Arena.lastLine);
  h = MixValue(h, Undos.current);
  h = MixValue(h, Undos.entries[Undos.current].offset);
  if (BufferFlags & BUF_LINE_DIRTY) h = MixWords(h, LineBuffer.data(), LineBuffer.size());
  h = MixValue(h, Clipboard.flags);
  h = MixValue(h, Clipboard.size);
  h = MixValue(h, Clipboard.data);
  for (int id = kVarSlotPath; id < kVarSlotVirtualFile + kFileSlots; ++id) {
    const char* text = VarGetString(id);
    h = Mix(h, text, std::strlen(text) + 1);
  }
  const char* clip = VarGetString(kVarClipboardFile);
  return Mix(h, clip, std::strlen(clip) + 1);
}

// What the profile says that matters after a crash: every slot but the
// views, the environment copy and the working variables the profile takes
// from the editor, plus the two slot numbers. A profile write (flushed to
// the disk) is needed only when this changes: while the user types, the
// image is rewritten in place and the profile stays as it is.
uint64_t ProfileFingerprint() {
  uint64_t h = 0xcbf29ce484222325ull;
  for (int id = 0; id <= kVarMaxId; ++id) {
    bool working = (id >= 1 && id <= 4) || id == 68 || id == 69 || id == 201;
    bool view = id >= kVarSlotView && id < kVarSlotView + kFileSlots;
    const void* value = VarGet(id, nullptr);
    if (working || view || !value) continue;
    h = MixValue(h, id);
    h = Mix(h, value, VarLength(id));
  }
  h = MixValue(h, currentSlot);
  return MixValue(h, previousSlot);
}

bool BufferHasEdits() {
  return (BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY)) && !(BufferFlags & BUF_PSEUDO_FILE);
}

void DropEditsImage() {
  if (VarGet(kVarEditsImage, nullptr)) DeleteTempFile(VarGetString(kVarEditsImage));
  VarSet(kVarEditsImage, nullptr, 0);
  VarSet(kVarEditsSlot, nullptr, 0);
}

// The buffer's unsaved edits into their image; the cursor line being typed
// is stored first, as a save does.
void WriteEdits() {
  if (BufferFlags & BUF_LINE_DIRTY) {
    if (!CanStoreCurrentLine()) return;
    UndoBeginCommand(View.cursorColumn);
    StoreCurrentLine();
    UndoEndCommand();
  }
  char path[kDosPathMax];
  std::snprintf(path, sizeof path, "%s", VarGetString(kVarEditsImage));
  if (!WriteEditsImage(path, sizeof path)) {
    DropEditsImage();
    return;
  }
  VarSetString(kVarEditsImage, path);
  StoreEditsSlot();
}

// The process named by a marker word runs, and it is neither this editor
// nor its launcher.
bool OtherRuns(uint32_t id) {
  return id != DosProcessId() && id != DosParentProcessId() && DosProcessAlive(id);
}

}  // namespace

void MarkRunActive() {
  uint8_t marker[kMarkerBytes];
  PutLong(marker, DosProcessId());
  PutLong(marker + 4, DosParentProcessId());
  VarSet(kVarRunMarker, marker, sizeof marker);
}

void MarkRunEnded() {
  VarSet(kVarRunMarker, nullptr, 0);
}

EarlierRun ExamineEarlierRun() {
  const auto* marker = static_cast<const uint8_t*>(VarGet(kVarRunMarker, nullptr));
  if (!marker) return EarlierRun::ENDED;
  if (VarLength(kVarRunMarker) < kMarkerBytes) return EarlierRun::DIED;
  // While the editor runs a child program, the child has the editor's
  // process id; the launcher stays for the whole run.
  if (OtherRuns(GetLong(marker)) || OtherRuns(GetLong(marker + 4))) {
    return EarlierRun::RUNNING;
  }
  return EarlierRun::DIED;
}

void SettleEarlierRun(EarlierRun run) {
  if (run == EarlierRun::RUNNING) {
    ForgetTempFiles();
    VarSet(kVarEditsSlot, nullptr, 0);
    return;
  }
  bool died = run == EarlierRun::DIED;
  for (int id = 0; id <= kVarMaxId; ++id) {
    if (!IsTempFileSlot(id) || !VarGet(id, nullptr)) continue;
    // An in-order exit leaves the crash image only when it kept the edits.
    if (id == kVarEditsImage) continue;
    if (died && id == kVarClipboardFile) continue;
    bool slotImage = id >= kVarSlotVirtualFile && id < kVarSlotVirtualFile + kFileSlots;
    if (died && slotImage && VirtualFileModified(id - kVarSlotVirtualFile)) continue;
    DeleteTempFile(VarGetString(id));
    VarSet(id, nullptr, 0);
  }
  if (!VarGet(kVarEditsImage, nullptr)) VarSet(kVarEditsSlot, nullptr, 0);
}

bool OfferRecovery() {
  if (!VarGet(kVarEditsImage, nullptr)) return false;
  const auto* record = static_cast<const uint8_t*>(VarGet(kVarEditsSlot, nullptr));
  size_t length = record ? VarLength(kVarEditsSlot) : 0;
  int slot = length >= 2 ? static_cast<int>(GetBytes(record, 2)) : -1;
  FileStamp stamp;
  bool stamped = length >= kEditsSlotBytesNoInode;
  if (stamped) {
    stamp.size = static_cast<int64_t>(GetBytes(record + 2, 8));
    stamp.modified = static_cast<int64_t>(GetBytes(record + 10, 8));
    if (length >= kEditsSlotBytes) stamp.inode = GetBytes(record + 18, 8);
  }
  // Nothing is asked about edits that are not there any more.
  const char* image = VarGetString(kVarEditsImage);
  if (!SlotInUse(slot) || !IsTempFileName(image) || !DosExists(image, DOS_READ)) {
    DropEditsImage();
    return false;
  }
  char document[kDosPathMax];
  std::snprintf(document, sizeof document, "%s", SlotPath(slot));
  // A record without the inode takes the file's: only size and time tell.
  if (stamped && length < kEditsSlotBytes) stamp.inode = StampOfFile(document).inode;
  char shown[kScreenColumns];
  ShortenName(shown, document, kScreenColumns - 7);
  uint16_t answer = MessageBoxF(
      MSG_YES | MSG_NO, HELP_RECOVER, "Warning",
      "'%s'\nhas changes that were not saved\nwhen Penwright ended.\nRecover them?", shown);
  // Only an explicit No throws the edits away: Esc, or a box that could not
  // be shown, brings them back as a modified buffer, which the user may
  // still leave unsaved.
  if (answer == MSG_NO ||
      !ReadEditsImage(VarGetString(kVarEditsImage), document, stamped ? &stamp : nullptr)) {
    DropEditsImage();
    return false;
  }
  if (slot != currentSlot) {
    previousSlot = currentSlot;
    currentSlot = static_cast<uint16_t>(slot);
  }
  RedrawStatus = 1;
  RestoreViewState();
  GotoPosition(View.leftColumn, View.topLine, View.cursorColumn, View.cursorLine);
  return true;
}

void KeepStateStart(bool profileWritable) {
  keeper.active = true;
  keeper.profileWritable = profileWritable;
  keeper.written = keeper.seen = Fingerprint();
  keeper.changedAt = ClockTicks();
}

void KeepStateStop() {
  keeper = Keeper{};
}

void ForgetUnsavedEdits() {
  DropEditsImage();
}

bool KeepEditsForNextStart() {
  keptForNextStart = false;
  if (!BufferHasEdits()) return true;
  WriteEdits();
  keptForNextStart = VarGet(kVarEditsImage, nullptr) != nullptr;
  if (keptForNextStart) WriteRunRecord();
  return keptForNextStart;
}

void DeleteTempFilesAtExit() {
  EndRunRecord(keptForNextStart);
  if (!keptForNextStart) {
    DeleteTempFiles();
    return;
  }
  ForgetOwedVirtualFile();
  for (int id = 0; id <= kVarMaxId; ++id) {
    if (!IsTempFileSlot(id) || id == kVarEditsImage || !VarGet(id, nullptr)) continue;
    DeleteTempFile(VarGetString(id));
    VarSet(id, nullptr, 0);
  }
  keptForNextStart = false;
}

void KeepStateWhenIdle() {
  if (!keeper.active || DispatchRunning()) return;
  uint64_t now = Fingerprint();
  uint32_t tick = ClockTicks();
  // The tick count starts again at midnight: the moment counts from there.
  if (now != keeper.seen || tick < keeper.changedAt) {
    keeper.seen = now;
    keeper.changedAt = tick;
    return;
  }
  if (now == keeper.written || tick - keeper.changedAt < kIdleWriteTicks) return;
  WriteKeptState(false);
}

void WriteKeptState(bool withProfile) {
  if (BufferHasEdits())
    WriteEdits();
  else
    DropEditsImage();
  ClipboardSave();
  SaveViewState();
  WriteRunRecord();
  uint64_t profile = ProfileFingerprint();
  if (keeper.profileWritable && (withProfile || profile != keeper.profile)) {
    if (SaveProfileQuietly()) keeper.profile = profile;
  }
  keeper.written = keeper.seen = Fingerprint();
}

void QuitInOrder(int signal) {
  WriteKeptState(true);
  // The terminal, when there still is one, goes back to the shell.
  HandBackScreen();
  DosTerminate(128 + signal);
}
