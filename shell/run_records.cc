/*
 * Keeps a list of the unsaved edits of each running editor on disk, and offers them again after
 * that editor has died. WriteRunRecord collects the shown buffer and the modified slots and
 * replaces the record of this process; EndRunRecord removes it. RecoverDeadRuns finds the records
 * beside the profile, passes over those whose editor or launcher still runs, and has Recover load
 * each accepted image into a slot. The byte order written by WriteRunRecord and read by Parse must
 * stay in step.
 */
#include "shell/run_records.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "config/profile.h"
#include "core/console/console.h"
#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "core/shorten_path.h"
#include "core/varstore.h"
#include "editor/clear_buffer.h"
#include "editor/file_slots.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "storage/temp_files.h"
#include "storage/virtual_file.h"
#include "ui/msgbox.h"

namespace {

// An array without a terminating zero, so sizeof gives exactly the four bytes written and
// compared.
constexpr char kMagic[4] = {'p', 'w', 'R', '1'};
constexpr const char* kRecordInfix = ".run-";
// Far more than a record of twenty slots with the longest names holds.
constexpr int32_t kRecordMax = 1 << 20;

// One document and the image holding its edits. The stamp has a meaning only when stamped is set,
// yet its bytes are in the record either way.
struct RunEntry {
  std::string document;
  std::string image;
  bool stamped = false;
  FileStamp stamp;
};

// Parse fills every field; WriteRunRecord uses only entries and puts the ids and file names
// straight into the bytes.
struct RunRecord {
  uint32_t editor = 0, launcher = 0;
  std::vector<RunEntry> entries;
  std::vector<std::string> files;  // every temporary file of the run
};

// Writes the low byte first and drops what does not fit, so counts and text lengths stored in 2
// bytes must stay below 65536.
void Put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutText(std::vector<uint8_t>& out, const std::string& text) {
  Put(out, text.size(), 2);
  out.insert(out.end(), text.begin(), text.end());
}

// Reads the fields of a record in order; every read past the end fails.
class Reader {
 public:
  // Only points into the caller's bytes, which must outlive the reader.
  Reader(const uint8_t* bytes, size_t size) : p_(bytes), end_(bytes + size) {}
  bool Get(uint64_t* value, int bytes) {
    if (end_ - p_ < bytes) return false;
    *value = 0;
    // Goes from the highest byte down: the bytes 2, 1 give 1, then 1 * 256 + 2 = 258.
    for (int i = bytes - 1; i >= 0; --i) *value = *value << 8 | p_[i];
    p_ += bytes;
    return true;
  }
  bool GetText(std::string* text) {
    uint64_t length;
    if (!Get(&length, 2) || static_cast<uint64_t>(end_ - p_) < length) return false;
    text->assign(reinterpret_cast<const char*>(p_), length);
    p_ += length;
    // A zero inside a name is refused, because the names are later passed on as C strings and
    // would end there.
    return text->find('\0') == std::string::npos;
  }
  bool Skip(const char* magic, size_t n) {
    if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, magic, n) != 0) return false;
    p_ += n;
    return true;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

std::string RecordPath(uint32_t editor) {
  return std::string(ProfilePath()) + kRecordInfix + std::to_string(editor);
}

// On false the record may be partly filled and must be dropped. The counts reserve no memory: each
// turn of a loop has to read something, so a count that is too large fails at the end of the
// bytes.
bool Parse(const std::vector<uint8_t>& bytes, RunRecord* record) {
  Reader in(bytes.data(), bytes.size());
  uint64_t editor, launcher, count;
  if (!in.Skip(kMagic, sizeof kMagic) || !in.Get(&editor, 4) || !in.Get(&launcher, 4) ||
      !in.Get(&count, 2)) {
    return false;
  }
  record->editor = static_cast<uint32_t>(editor);
  record->launcher = static_cast<uint32_t>(launcher);
  for (uint64_t i = 0; i < count; ++i) {
    RunEntry entry;
    uint64_t stamped, size, time, inode;
    // The stamp is read even when the flag is 0, or the next entry would start at the wrong byte.
    if (!in.GetText(&entry.document) || !in.GetText(&entry.image) || !in.Get(&stamped, 1) ||
        !in.Get(&size, 8) || !in.Get(&time, 8) || !in.Get(&inode, 8)) {
      return false;
    }
    entry.stamped = stamped != 0;
    entry.stamp = FileStamp{static_cast<int64_t>(size), static_cast<int64_t>(time), inode};
    record->entries.push_back(entry);
  }
  uint64_t files;
  if (!in.Get(&files, 2)) return false;
  for (uint64_t i = 0; i < files; ++i) {
    std::string file;
    if (!in.GetText(&file)) return false;
    record->files.push_back(file);
  }
  return true;
}

bool ReadRecord(const std::string& path, RunRecord* record) {
  DosHandle file(DosOpen(path.c_str(), DOS_READ));
  if (!file.valid()) return false;
  DosFileStatus status;
  // The size is checked before it decides how much memory is taken.
  if (!DosStatHandle(file.get(), &status) || !status.regular || status.size > kRecordMax) {
    return false;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(status.size));
  int32_t got = DosRead(file.get(), bytes.data(), static_cast<uint32_t>(bytes.size()));
  return got == static_cast<int32_t>(bytes.size()) && Parse(bytes, record);
}

// The process named by a record's word runs, and it is not this editor nor
// its launcher.
bool OtherRuns(uint32_t id) {
  // Process ids are reused, so a dead run's record may carry the id this editor or its launcher
  // has now; that must not make the run look alive.
  return id != 0 && id != DosProcessId() && id != DosParentProcessId() && DosProcessAlive(id);
}

// Whether the store names image as a temporary file of this run: the
// profile's own dead run, whose edits OfferRecovery and the slots bring.
bool NamedInStore(const std::string& image) {
  for (int id = 0; id <= kVarMaxId; ++id) {
    if (IsTempFileSlot(id) && image == VarGetString(id)) return true;
  }
  return false;
}

bool AskRecover(const std::string& document) {
  char shown[kScreenColumns];
  ShortenName(shown, document.c_str(), kScreenColumns - 7);
  uint16_t answer = MessageBoxF(
      MSG_YES | MSG_NO, HELP_RECOVER, "Warning",
      "'%s'\nhas changes that were not saved\nwhen Penwright ended.\nRecover them?", shown);
  // As at the profile's own recovery, only an explicit No lets them go.
  return answer != MSG_NO;
}

// The entry's edits become the unsaved edits of the slot of its document,
// which becomes the current slot.
void Recover(const RunEntry& entry) {
  // A slot that already holds the document comes first, so that the document does not end up in
  // two slots.
  int slot = FindSlot(entry.document.c_str());
  if (slot < 0) slot = FirstFreeSlot();
  if (slot < 0) {
    MessageBoxF(MSG_OK, HELP_NOSLOTS, "Message",
                "There are no more free slots:\n'%s'\nwas not recovered.", entry.document.c_str());
    return;
  }
  VarSetString(kVarSlotPath + slot, entry.document.c_str());
  uint16_t shown = currentSlot;
  currentSlot = static_cast<uint16_t>(slot);
  // Neither call is given a slot, so currentSlot is switched beforehand. The image is saved for
  // the slot only if reading it succeeded, and the buffer is cleared in both cases.
  bool kept = ReadEditsImage(entry.image.c_str(), entry.document.c_str(),
                             entry.stamped ? &entry.stamp : nullptr) &&
              SaveVirtualFile();
  ClearBuffer();
  // previousSlot changes only when another slot was really entered; after a failure the slot shown
  // before is current again.
  if (kept && slot != shown) {
    previousSlot = shown;
  } else if (!kept) {
    currentSlot = shown;
  }
}

}  // namespace

void WriteRunRecord() {
  RunRecord record;
  bool shownHasEdits =
      (BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY)) && !(BufferFlags & BUF_PSEUDO_FILE);
  const char* crashImage = VarGetString(kVarEditsImage);
  if (shownHasEdits && *crashImage) {
    record.entries.push_back(RunEntry{SlotPath(currentSlot), crashImage, true, BufferStamp});
  }
  for (int s = 0; s < kFileSlots; ++s) {
    // The shown buffer stands for the current slot and was handled above. While a pseudo file is
    // shown, the current slot's own image still counts.
    if (s == currentSlot && !(BufferFlags & BUF_PSEUDO_FILE)) continue;
    if (!SlotInUse(s) || !VirtualFileModified(s)) continue;
    record.entries.push_back(
        RunEntry{SlotPath(s), VarGetString(kVarSlotVirtualFile + s), false, {}});
  }
  std::string path = RecordPath(DosProcessId());
  // An older record is removed too, or it would later offer edits that are no longer unsaved.
  if (record.entries.empty() || !*ProfilePath()) {
    DosDelete(path.c_str());
    return;
  }
  std::vector<uint8_t> bytes(kMagic, kMagic + sizeof kMagic);
  Put(bytes, DosProcessId(), 4);
  Put(bytes, DosParentProcessId(), 4);
  Put(bytes, record.entries.size(), 2);
  for (const RunEntry& e : record.entries) {
    PutText(bytes, e.document);
    PutText(bytes, e.image);
    Put(bytes, e.stamped ? 1 : 0, 1);
    Put(bytes, static_cast<uint64_t>(e.stamp.size), 8);
    Put(bytes, static_cast<uint64_t>(e.stamp.modified), 8);
    Put(bytes, e.stamp.inode, 8);
  }
  std::vector<std::string> files;
  for (int id = 0; id <= kVarMaxId; ++id) {
    if (IsTempFileSlot(id) && *VarGetString(id)) files.push_back(VarGetString(id));
  }
  Put(bytes, files.size(), 2);
  for (const std::string& f : files) PutText(bytes, f);
  // A new file renamed into place: a record is whole or not there, and a
  // name someone placed (a link) is never written through.
  std::string fresh = path + ".new";
  DosDelete(fresh.c_str());
  DosHandle file(DosCreateNew(fresh.c_str()));
  if (!file.valid()) return;
  bool complete = DosWrite(file.get(), bytes.data(), static_cast<uint32_t>(bytes.size())) ==
                  static_cast<int32_t>(bytes.size());
  // Close comes first in the expression so that it runs even after a short write; its own failure
  // also makes the file incomplete.
  complete = file.Close() == 0 && complete;
  // If the write or the rename fails, the previous record stays in place and only the new file
  // goes.
  if (!complete || DosRename(fresh.c_str(), path.c_str()) != 0) DosDelete(fresh.c_str());
}

void EndRunRecord(bool keep) {
  if (!keep) DosDelete(RecordPath(DosProcessId()).c_str());
}

void RecoverDeadRuns() {
  if (!*ProfilePath()) return;
  std::string pattern = std::string(ProfilePath()) + kRecordInfix + "*";
  // Without a slash rfind gives npos, and adding 1 wraps to 0, so the folder is empty and the
  // names stay relative.
  std::string folder = pattern.substr(0, pattern.rfind('/') + 1);
  std::vector<std::string> names;
  // The search has no handle of its own, so all names are collected and the search closed before
  // the loop below asks questions and deletes files.
  for (bool found = DosFindFirst(pattern.c_str(), DOS_ATTR_HIDDEN); found; found = DosFindNext()) {
    std::string name = DosGetFindData()->name;
    // Half-written records and links someone placed are no run's.
    if (DosFindIsLink() || (name.size() > 4 && name.compare(name.size() - 4, 4, ".new") == 0)) {
      continue;
    }
    names.push_back(folder + name);
  }
  DosFindClose();
  for (const std::string& path : names) {
    RunRecord record;
    if (!ReadRecord(path, &record)) continue;
    // The launcher outlives the editor process it restarts, so a run counts as dead only when both
    // are gone.
    if (OtherRuns(record.editor) || OtherRuns(record.launcher)) continue;
    for (const RunEntry& entry : record.entries) {
      // The path comes out of a file and is deleted below, so only a temporary file's name goes
      // further. An image already gone raises no question.
      if (NamedInStore(entry.image) || !IsTempFileName(entry.image.c_str()) ||
          !DosExists(entry.image.c_str(), DOS_READ)) {
        continue;
      }
      if (AskRecover(entry.document)) Recover(entry);
      DeleteTempFile(entry.image.c_str());
    }
    // The rest of the run's temporary files (its other slots' images, its
    // clipboard) are nobody's now.
    for (const std::string& file : record.files) {
      if (!NamedInStore(file)) DeleteTempFile(file.c_str());
    }
    // The record goes last: if this editor ends halfway, the next start finds it again and skips
    // the images already dealt with.
    DosDelete(path.c_str());
  }
}
