/*
 * Carries what is known about a program run across the editor's restart and turns it into one
 * status line message. NoteRunStart packs names and file stamps into kVarRunRecord before the
 * hand-over, and ForgetRunStart empties that variable. After the restart ShowRunOutcome takes the
 * record, stamps the same outputs again and adds how the child ended, as told by the launcher
 * block. Writer and reader share one byte layout, so a field changed in one must change in the
 * other.
 */
#include "shell/run_outcome.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/dos/dos.h"
#include "core/launcher_block.h"
#include "core/varstore.h"
#include "editor/file_slots.h"
#include "shell/latexmk_outcome.h"
#include "storage/buffer.h"
#include "tex/run_summary.h"
#include "ui/message_line.h"

namespace {

// The run's record: the program's name, the file, the folder it ran in
// (each 0-terminated), then size and modification time (64 bits each,
// little-endian) of the file's .log, .blg and .ilg in that folder.
constexpr const char* kOutputs[] = {".log", ".blg", ".ilg"};
constexpr size_t kMessageMax = 79;

// Swaps the folder and drops the last extension: "/a/main.tex" with folder "/b" gives "/b/main". A
// leading dot is kept, so ".tex" stays whole, and an empty folder gives a relative name.
std::string BaseInFolder(const std::string& file, const std::string& folder) {
  size_t slash = file.rfind('/');
  std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  std::string where = folder;
  if (!where.empty() && where.back() != '/') where += '/';
  return where + base;
}

void PutLong(std::vector<uint8_t>& out, int64_t value) {
  uint64_t v = static_cast<uint64_t>(value);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Each byte is widened before the shift, because a byte promoted to int could not be shifted by 32
// or more.
int64_t GetLong(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return static_cast<int64_t>(v);
}

void PutString(std::vector<uint8_t>& out, const std::string& s) {
  out.insert(out.end(), s.begin(), s.end());
  out.push_back(0);
}

// The program's name: the command's first word without its folder.
std::string ProgramOf(const char* command) {
  std::string word;
  const char* p = command + std::strspn(command, " \t");
  while (*p && *p != ' ' && *p != '\t') word += *p++;
  size_t slash = word.rfind('/');
  return slash == std::string::npos ? word : word.substr(slash + 1);
}

}  // namespace

void NoteRunStart(const char* command, const char* file) {
  std::string path = file ? file : SlotPath(currentSlot);
  char here[kDosPathMax];
  std::string folder = DosGetCwd(here, sizeof here) ? here : "";
  std::vector<uint8_t> record;
  PutString(record, ProgramOf(command));
  PutString(record, path);
  PutString(record, folder);
  std::string base = BaseInFolder(path, folder);
  for (const char* extension : kOutputs) {
    // Without a file there is nothing to stamp, but empty stamps are still written so that the
    // record keeps its full length.
    DosFileStamp stamp = path.empty() ? DosFileStamp{} : DosStampOf((base + extension).c_str());
    PutLong(record, stamp.size);
    PutLong(record, stamp.modified);
  }
  VarSet(kVarRunRecord, record.data(), record.size());
}

void ForgetRunStart() {
  VarSet(kVarRunRecord, nullptr, 0);
}

void ShowRunOutcome() {
  size_t length = VarLength(kVarRunRecord);
  std::vector<uint8_t> record(length);
  if (length) std::memcpy(record.data(), VarGet(kVarRunRecord, nullptr), length);
  // Cleared before the first return below, so a run is told at most once; the copy in record is
  // used from here on.
  ForgetRunStart();
  // Three strings and the stamps, or nothing to tell.
  std::string fields[3];
  size_t at = 0;
  for (std::string& field : fields) {
    // An empty or cut-off record has no terminating zero left to find and ends the function
    // silently.
    const void* end = at < length ? std::memchr(record.data() + at, 0, length - at) : nullptr;
    if (!end) return;
    size_t stop = static_cast<size_t>(static_cast<const uint8_t*>(end) - record.data());
    field.assign(reinterpret_cast<const char*>(record.data()) + at, stop - at);
    at = stop + 1;
  }
  const std::string& program = fields[0];
  const std::string& file = fields[1];
  const std::string& folder = fields[2];
  // Three outputs with two 8-byte numbers each need 48 bytes after the strings.
  if (length - at < 16 * std::size(kOutputs)) return;
  bool written = false;
  std::string base = BaseInFolder(file, folder);
  for (const char* extension : kOutputs) {
    DosFileStamp before{GetLong(record.data() + at), GetLong(record.data() + at + 8)};
    at += 16;
    if (!file.empty() && !(DosStampOf((base + extension).c_str()) == before)) written = true;
  }

  std::string failure;
  uint8_t* block = LauncherBlockAddress();
  // The program never started: the editor said so before the restart.
  if (block && block[kBlockChildEnd] == CHILD_END_NOT_STARTED) {
    // The mark is used up here, so that it cannot silence the outcome of a later run.
    block[kBlockChildEnd] = CHILD_END_UNKNOWN;
    return;
  }
  if (block && block[kBlockChildEnd] == CHILD_END_EXIT && block[kBlockChildValue] != 0) {
    failure = program + " ended with code " + std::to_string(block[kBlockChildValue]);
    if (program == "latexmk") failure = LatexmkFailure(block[kBlockChildValue], base + ".log");
  } else if (block && block[kBlockChildEnd] == CHILD_END_SIGNAL) {
    failure = program + " ended with signal " + std::to_string(block[kBlockChildValue]);
  }
  std::string message;
  if (written) {
    // An empty folder stays empty, since adding a slash would turn it into the root directory.
    std::string folderWithSlash = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    RunCounts counts = CountRunProblems(file, folderWithSlash);
    message = FormatRunSummary(file, counts);
    // Errors explain a failed TeX run; anything else is said as well.
    bool signalled = block && block[kBlockChildEnd] == CHILD_END_SIGNAL;
    // With 2 errors counted and exit code 1 only the summary shows; with no errors the exit code
    // is appended. A signal is always appended.
    if (!failure.empty() && (signalled || counts.errors == 0)) message += "; " + failure;
  } else if (!failure.empty()) {
    message = failure;
  } else {
    message = program + " ended normally";
  }
  // A message of 80 bytes or more becomes its first 76 and three dots, 79 in all.
  if (message.size() > kMessageMax) message = message.substr(0, kMessageMax - 3) + "...";
  ShowMessage(MSG_KIND_INFO, "%s", message.c_str());
}
