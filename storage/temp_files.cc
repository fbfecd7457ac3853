#include "storage/temp_files.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/dos/dos.h"
#include "core/varstore.h"
#include "storage/virtual_file.h"

namespace {

constexpr int kVirtualFileFirst = 25;
constexpr int kVirtualFileLast = 44;
constexpr int kClipboardFile = 65;
constexpr int kCommandTempFile = 164;
constexpr unsigned kFirstCounter = 0x428A0;
constexpr unsigned kCounterEnd = 0xFFFFFF;
constexpr uint16_t kExists = 80;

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
  if (tempDirectory.empty() || tempDirectory.back() != '/') tempDirectory.push_back('/');
}

bool IsTempFileSlot(int id) {
  return (id >= kVirtualFileFirst && id <= kVirtualFileLast) || id == kClipboardFile ||
         id == kCommandTempFile;
}

void DeleteTempFiles() {
  ForgetOwedVirtualFile();
  for (int id = 0; id <= kVarMaxId; ++id) {
    if (!IsTempFileSlot(id) || !VarGet(id, nullptr)) continue;
    const char* name = VarGetString(id);
    if (*name) DosDelete(name);
    VarSet(id, nullptr, 0);
  }
}

int CreateTempFile(char* buffer, size_t size) {
  for (unsigned counter = kFirstCounter; counter < kCounterEnd; ++counter) {
    int length = std::snprintf(buffer, size, "%spw%06x.tmp", TempDirectory(), counter);
    if (length < 0 || static_cast<size_t>(length) >= size) return -1;
    if (HeldInSlot(buffer)) continue;
    int handle = DosCreateNew(buffer);
    if (handle >= 0) return handle;
    if (LastDosError != kExists) return -1;
  }
  return -1;
}
