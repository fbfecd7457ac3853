/*
 * Walks every store id to empty the temporary-file slots, dropping the owed virtual file first so
 * that no later text change tries to write it.
 */
#include "storage/temp_file_slots.h"

#include "core/varstore.h"
#include "storage/temp_files.h"
#include "storage/virtual_file.h"

void DeleteTempFiles() {
  ForgetOwedVirtualFile();
  for (int id = 0; id <= kVarMaxId; ++id) {
    if (!IsTempFileSlot(id) || !VarGet(id, nullptr)) continue;
    DeleteTempFile(VarGetString(id));
    VarSet(id, nullptr, 0);
  }
}

void ForgetTempFiles() {
  ForgetOwedVirtualFile();
  for (int id = 0; id <= kVarMaxId; ++id) {
    if (IsTempFileSlot(id)) VarSet(id, nullptr, 0);
  }
}
