/*
 * Holds the state of the one buffer and keeps its full name and its shortened display name in
 * step. A pseudo file has a display name only, so BufferFullName returns null after
 * SetBufferPseudoName.
 */
#include "storage/buffer.h"

#include <cstring>

#include "core/dos/dos.h"
#include "core/heap.h"
#include "core/shorten_path.h"
#include "storage/storage_hooks.h"

uint16_t BufferFlags = 0;
TextLine LineBuffer;
uint8_t BufferFormat = 0;
FileStamp BufferStamp;
uint16_t currentSlot = 0;
uint16_t previousSlot = 0;
void (*ShowFlagsHook)() = nullptr;

namespace {

char* fullName = nullptr;
char displayName[kDisplayNameMax + 1] = {};

}  // namespace

FileStamp StampOfFile(const char* path) {
  DosFileStatus status;
  if (!DosStatPath(path, &status) || !status.regular) return FileStamp{};
  return FileStamp{status.size, status.modified, status.inode};
}

const char* BufferFullName() {
  return fullName;
}
const char* BufferDisplayName() {
  return displayName;
}

bool SetBufferName(const char* path) {
  // Catches BufferFullName's own pointer handed back, which would otherwise be freed below before
  // ShortenName reads it.
  if (fullName == path) return true;
  // Copied before the old name is freed, so a failed allocation leaves both names as they were.
  char* copy = MemStrDup(path);
  if (!copy) return false;
  MemFree(fullName);
  fullName = copy;
  ShortenName(displayName, path, kDisplayNameMax);
  return true;
}

void SetBufferPseudoName(const char* name) {
  ReleaseBufferName();
  ShortenPath(displayName, name, kDisplayNameMax);
}

void ReleaseBufferName() {
  MemFree(fullName);
  fullName = nullptr;
  displayName[0] = '\0';
}

void ShowBufferFlags() {
  if (StorageHook.statusChanged) StorageHook.statusChanged();
  if (ShowFlagsHook) ShowFlagsHook();
}
