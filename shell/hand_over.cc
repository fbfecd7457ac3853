#include "shell/hand_over.h"

#include <cstdio>
#include <cstring>

#include "config/profile.h"
#include "core/args.h"
#include "core/dos/dos.h"
#include "core/launcher_block.h"
#include "editor/file_slots.h"
#include "editor/save_command.h"
#include "shell/state_keeper.h"
#include "shell/tex_folders.h"
#include "storage/buffer.h"
#include "storage/virtual_file.h"

bool SaveStateForHandOver(uint16_t runFlags) {
  uint8_t* block = LauncherBlockAddress();
  if (!block) return false;
  char restart[kBlockRestartArgsSize];
  int length = std::snprintf(restart, sizeof restart, "%s /i%s", kRestartMarker, ProfilePath());
  if (length < 0 || static_cast<size_t>(length) >= sizeof restart) return false;
  char directory[kDosPathMax];
  if (!DosGetCwd(directory, sizeof directory) || std::strlen(directory) >= kBlockDirectorySize)
    return false;

  if (!SaveFile(SAVE_IF_MODIFIED)) return false;
  // The restart reads the images: one still owed is written now. Otherwise
  // the buffer is written to its image again in case the image was lost
  // since the last save; edits the user chose not to save are in it,
  // unsaved, and come back with the restart while the program works on
  // the file as it is on disk.
  bool changed = BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY);
  if (VirtualFileOwed())
    WriteOwedVirtualFile();
  else if (!changed && !(BufferFlags & BUF_PSEUDO_FILE))
    SaveVirtualFile();
  // The slot's image holds them now: the crash image is not needed.
  ForgetUnsavedEdits();
  SaveViewState();
  // The program runs here, in the directory the block names.
  if (runFlags & RUN_TEX_FOLDER) RecordTexFolder();
  if (!SaveProfile()) return false;

  std::memcpy(block + kBlockRestartArgs, restart, static_cast<size_t>(length) + 1);
  std::memcpy(block + kBlockDirectory, directory, std::strlen(directory) + 1);
  block[kBlockRequestOnReturn] = (runFlags & RUN_REQUEST_ON_RETURN) ? 1 : 0;
  block[kBlockRestartFlag] = 1;
  return true;
}
