/*
 * Names, recognizes, creates and deletes the editor's temporary files. CreateTempFile builds names
 * from the stored folder and a counter, and IsTempFileName accepts that same form, which lets
 * DeleteTempFile refuse other paths. The folder must be set first: while it is empty no name is
 * recognized.
 */
#include "storage/temp_files.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/dos/dos.h"
#include "core/varstore.h"

namespace {

constexpr const char* kPrefix = "pw";
constexpr const char* kSuffix = ".tmp";
constexpr size_t kCounterDigits = 6;
constexpr unsigned kFirstCounter = 0x428A0;
constexpr unsigned kCounterEnd = 0xFFFFFF;

std::string tempDirectory;

bool HeldInSlot(const char* name) {
  for (int id = 0; id <= kVarMaxId; ++id) {
    if (IsTempFileSlot(id) && VarGet(id, nullptr) && std::strcmp(VarGetString(id), name) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

const char* TempDirectory() { return tempDirectory.c_str(); }

void SetTempDirectory(const char* path) {
  tempDirectory = path;
  // An empty path forgets the folder, as before start-up; it never
  // becomes the root.
  if (!tempDirectory.empty() && tempDirectory.back() != '/') tempDirectory.push_back('/');
}

bool IsTempFileSlot(int id) {
  return (id >= kVarSlotVirtualFile && id <= kVarSlotVirtualFileLast) || id == kVarClipboardFile ||
         id == kVarEditsImage || id == kVarThisFile;
}

bool IsTempFileName(const char* name) {
  size_t folder = tempDirectory.size();
  if (folder == 0 || std::strncmp(name, tempDirectory.c_str(), folder) != 0) return false;
  const char* base = name + folder;
  size_t prefix = std::strlen(kPrefix);
  if (std::strncmp(base, kPrefix, prefix) != 0) return false;
  const char* digits = base + prefix;
  for (size_t i = 0; i < kCounterDigits; ++i) {
    char c = digits[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  // Comparing through the closing NUL lets pw0428a0.tmp pass but not pw0428a0.tmp.bak; a name that
  // ends early has already failed in the loop, at its NUL.
  return std::strcmp(digits + kCounterDigits, kSuffix) == 0;
}

bool DeleteTempFile(const char* name) {
  return IsTempFileName(name) && DosDelete(name);
}

int CreateTempFile(char* buffer, size_t size) {
  for (unsigned counter = kFirstCounter; counter < kCounterEnd; ++counter) {
    int length = std::snprintf(buffer, size, "%spw%06x.tmp", TempDirectory(), counter);
    if (length < 0 || static_cast<size_t>(length) >= size) return -1;
    // A slot may hold a name whose file is gone; taking it again could leave two slots naming one
    // file.
    if (HeldInSlot(buffer)) continue;
    int handle = DosCreateNew(buffer);
    if (handle >= 0) return handle;
    // Any error but a taken name ends the search, rather than repeating for up to 16.5 million
    // counters.
    if (LastDosError != DOS_ERR_FILE_EXISTS) return -1;
  }
  return -1;
}
