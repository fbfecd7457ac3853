/*
 * Deletes the files named in certain store slots and empties those slots, so that no name outlives
 * its file's deletion.
 */
#include "shell/temp_files.h"

#include "core/dos/dos.h"
#include "core/varstore.h"

namespace {

constexpr int kVirtualFileFirst = 25;
constexpr int kVirtualFileLast = 44;
constexpr int kClipboardFile = 65;
constexpr int kCommandTempFile = 164;

}  // namespace

bool IsTempFileSlot(int id) {
  return (id >= kVirtualFileFirst && id <= kVirtualFileLast) || id == kClipboardFile ||
         id == kCommandTempFile;
}

void DeleteTempFiles() {
  for (int id = 0; id <= kVarMaxId; ++id) {
    if (!IsTempFileSlot(id) || !VarGet(id, nullptr)) continue;
    const char* name = VarGetString(id);
    // An empty name is not passed to DosDelete, but its slot is still emptied.
    if (*name) DosDelete(name);
    VarSet(id, nullptr, 0);
  }
}
