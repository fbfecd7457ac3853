#include "config/profile.h"

#include <cstdio>
#include <cstring>

#include "config/profile_links.h"
#include "core/args.h"
#include "core/console/console.h"
#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "core/errors.h"
#include "core/heap.h"
#include "core/shorten_path.h"
#include "core/varstore.h"
#include "help/topics.h"
#include "storage/temp_file_slots.h"
#include "storage/temp_files.h"
#include "ui/msgbox.h"

namespace {

char profilePath[kProfilePathSize] = {};

constexpr char kIntroducer[4] = {'l', 'T', '0', '.'};
constexpr size_t kRecordHeader = 4;
constexpr const char* kOutOfBounds = "Entry Offset out of Bounds";
constexpr const char* kNewSuffix = ".new";
// A damaged profile may hold thousands of bad records: the first few are
// reported, the rest counted.
constexpr int kReportedBadRecords = 3;

// Failures of a write are shown in boxes, except for the quiet writes that
// keep the state while the user types or while the editor is ending.
bool reportWriteFailures = true;

class HeapBlock {
 public:
  explicit HeapBlock(size_t n) : p_(static_cast<uint8_t*>(MemAlloc(n))) {}
  ~HeapBlock() { MemFree(p_); }
  HeapBlock(const HeapBlock&) = delete;
  HeapBlock& operator=(const HeapBlock&) = delete;
  uint8_t* get() const { return p_; }

 private:
  uint8_t* p_;
};

// 0x3009 with a reason that may itself be an ErrorText result, whose
// buffer the printing reuses.
void PrintReadFailure(const char* reason) {
  char copy[100];
  std::snprintf(copy, sizeof copy, "%s", reason);
  PrintError(ERR_PROFILE_READ, copy);
}

uint16_t Word(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint8_t* PutWord(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  return p + 2;
}

// A failed write of the new profile; code 0 is a short write.
void ReportWriteFailure(uint16_t code, const char* path) {
  if (!reportWriteFailures) return;
  if (code != 0) {
    DosErrorBox(code, path);
    return;
  }
  char name[kScreenColumns];
  ShortenName(name, path, kScreenColumns - 7);
  ErrorBox(HELP_DISKFULL, "Write Error on file\n'%s'\nDisk Full?", name);
}

// Whether the file at path may be replaced by a profile: it is one (it
// starts as one does), it is empty, or there is none. A file that cannot
// be read is left to the write to report.
bool MayBecomeProfile(const char* path) {
  DosHandle file(DosOpen(path, DOS_READ));
  if (!file.valid()) return true;
  char start[sizeof kIntroducer];
  int32_t got = DosRead(file.get(), start, sizeof start);
  return got == 0 || (got == static_cast<int32_t>(sizeof start) &&
                      std::memcmp(start, kIntroducer, sizeof start) == 0);
}

}  // namespace

bool ReadProfile(const char* path) {
  DosHandle file(DosOpen(path, DOS_READ));
  if (file.get() < 0) {
    PrintError(ERR_PROFILE_OPEN, path);
    return false;
  }
  int32_t size = DosSeek(file.get(), 0, DOS_SEEK_END);
  if (size >= 0 && DosSeek(file.get(), 0, DOS_SEEK_SET) != 0) size = -1;
  if (size < 0) {
    PrintReadFailure(ErrorText(ERR_READ));
    return false;
  }
  if (size < static_cast<int32_t>(sizeof kIntroducer)) {
    PrintError(ERR_PROFILE_CORRUPT, path);
    return false;
  }
  HeapBlock image(static_cast<size_t>(size));
  if (!image.get()) {
    PrintReadFailure(ErrorText(ERR_OUT_OF_MEMORY));
    return false;
  }
  if (DosRead(file.get(), image.get(), static_cast<uint32_t>(size)) != size) {
    PrintReadFailure(ErrorText(ERR_READ));
    return false;
  }
  if (std::memcmp(image.get(), kIntroducer, sizeof kIntroducer) != 0) {
    PrintError(ERR_PROFILE_CORRUPT, path);
    return false;
  }

  const uint8_t* p = image.get() + sizeof kIntroducer;
  const uint8_t* end = image.get() + size;
  int badRecords = 0;
  auto badRecord = [&badRecords] {
    if (++badRecords <= kReportedBadRecords) PrintReadFailure(kOutOfBounds);
  };
  // The bad records past the first few, in one line.
  auto reportRest = [&badRecords] {
    if (badRecords <= kReportedBadRecords) return;
    char more[60];
    std::snprintf(more, sizeof more, "%s: and %d more", kOutOfBounds,
                  badRecords - kReportedBadRecords);
    PrintReadFailure(more);
  };
  while (p < end) {
    // A record that runs past the end of the file: what came before stays.
    if (static_cast<size_t>(end - p) < kRecordHeader ||
        Word(p + 2) > static_cast<size_t>(end - p) - kRecordHeader) {
      badRecord();
      reportRest();
      return false;
    }
    uint16_t id = Word(p);
    uint16_t length = Word(p + 2);
    p += kRecordHeader;
    if (id > kVarMaxId) {
      badRecord();
    } else if (!VarSet(id, p, length)) {
      reportRest();
      PrintReadFailure(ErrorText(ERR_OUT_OF_MEMORY));
      return false;
    }
    p += length;
  }
  reportRest();
  return true;
}

bool WriteProfile(const char* path) {
  size_t size = sizeof kIntroducer;
  for (int id = 0; id <= kVarMaxId; ++id) {
    if (VarGet(id, nullptr)) size += kRecordHeader + VarLength(id);
  }
  HeapBlock image(size);
  if (!image.get()) return false;
  uint8_t* p = image.get();
  std::memcpy(p, kIntroducer, sizeof kIntroducer);
  p += sizeof kIntroducer;
  for (int id = 0; id <= kVarMaxId; ++id) {
    const void* value = VarGet(id, nullptr);
    if (!value) continue;
    uint16_t length = static_cast<uint16_t>(VarLength(id));
    p = PutWord(PutWord(p, static_cast<uint16_t>(id)), length);
    std::memcpy(p, value, length);
    p += length;
  }

  // A profile that is a symbolic link (kept with the user's dotfiles, say)
  // stays one: the file it leads to is replaced.
  char target[kDosPathMax];
  if (!DosResolveLinks(path, target, sizeof target)) {
    ReportWriteFailure(LastDosError ? LastDosError : uint16_t{DOS_ERR_PATH_NOT_FOUND}, path);
    return false;
  }
  // Only a profile or an empty file is replaced: a name (or a link placed
  // under it) that leads to any other file leaves that file alone.
  if (!MayBecomeProfile(target)) {
    if (reportWriteFailures) {
      char name[kScreenColumns];
      ShortenName(name, target, kScreenColumns - 7);
      ErrorBox(HELP_DEFAULT, "'%s'\nis not a Penwright profile:\nit was not overwritten.", name);
    }
    return false;
  }
  size_t pathLength = std::strlen(target);
  char fresh[kDosPathMax];
  if (pathLength + std::strlen(kNewSuffix) >= sizeof fresh) {
    ReportWriteFailure(DOS_ERR_PATH_NOT_FOUND, path);
    return false;
  }
  std::memcpy(fresh, target, pathLength);
  std::strcpy(fresh + pathLength, kNewSuffix);

  // A new file left by an interrupted write is ours to replace; creating
  // it anew never follows a link someone placed under that name.
  DosDelete(fresh);
  DosHandle file(DosCreateNew(fresh));
  if (file.get() < 0) {
    ReportWriteFailure(LastDosError ? LastDosError : 5, path);
    return false;
  }
  uint16_t code = 0;
  if (DosWrite(file.get(), image.get(), static_cast<uint32_t>(size)) !=
      static_cast<int32_t>(size)) {
    code = LastDosError;
    file.Close();
    DosDelete(fresh);
    ReportWriteFailure(code, path);
    return false;
  }
  if (!DosCommit(file.get())) code = LastDosError;
  if (code == 0 && file.Close() != 0) code = LastDosError;
  if (code == 0) code = static_cast<uint16_t>(DosRename(fresh, target));
  if (code != 0) {
    file.Close();
    DosDelete(fresh);
    ReportWriteFailure(code, path);
    return false;
  }
  return true;
}

const char* ProfilePath() {
  return profilePath;
}

bool SetProfilePath(const char* path) {
  size_t length = std::strlen(path);
  if (length >= sizeof profilePath) return false;
  std::memcpy(profilePath, path, length + 1);
  return true;
}

bool LoadProfile(bool enterInitialDirectory) {
  DeleteTempFiles();
  VarClear();
  if (!ReadProfile(ProfilePath())) return false;
  ProfileLoadWorkingVariables();
  if (enterInitialDirectory) {
    char directory[kDosPathMax];
    std::snprintf(directory, sizeof directory, "%s", VarGetString(kVarInitialDirectory));
    if (*directory) DosChangeDir(directory);
  }
  return true;
}

bool SaveProfile() {
  ProfileStoreWorkingVariables();
  ProfileStoreEnvironmentCopy();
  return WriteProfile(ProfilePath());
}

bool SaveProfileQuietly() {
  reportWriteFailures = false;
  bool written = SaveProfile();
  reportWriteFailures = true;
  return written;
}
