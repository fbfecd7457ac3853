#include "shell/periodic_save.h"

#include "core/console/console.h"
#include "core/varstore.h"
#include "storage/save_file.h"

namespace {

uint32_t nextSave = 0;
uint32_t lastSeen = 0;

}  // namespace

void PeriodicSave() {
  if (!VarLength(kVarPeriodicSave)) return;
  uint32_t now = ClockTicks();
  // The tick count starts again at midnight: the interval that was running
  // goes on from the new count instead of waiting for the old one.
  if (now < lastSeen) nextSave = now + (nextSave > lastSeen ? nextSave - lastSeen : 0);
  lastSeen = now;
  if (now < nextSave) return;
  SaveFile(SAVE_PERIODIC);
  nextSave = now + VarGetLong(kVarPeriodicSave);
}

void PeriodicSaveReset() {
  nextSave = 0;
  lastSeen = 0;
}
