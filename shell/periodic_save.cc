#include "shell/periodic_save.h"

#include "core/console/console.h"
#include "core/varstore.h"
#include "editor/save_command.h"

namespace {

uint32_t nextSave = 0;
uint32_t lastSeen = 0;

}  // namespace

bool PeriodicSave() {
  if (!VarLength(kVarPeriodicSave)) return false;
  uint32_t interval = VarGetLong(kVarPeriodicSave);
  if (interval == 0 || interval > uint32_t{kPeriodicSaveMinutesMax} * kTicksPerMinute) return false;
  uint32_t now = ClockTicks();
  // The tick count starts again at midnight: the interval that was running
  // goes on from the new count instead of waiting for the old one.
  if (now < lastSeen) nextSave = now + (nextSave > lastSeen ? nextSave - lastSeen : 0);
  lastSeen = now;
  if (now < nextSave) return false;
  SaveFile(SAVE_PERIODIC);
  nextSave = now + interval;
  return true;
}

void PeriodicSaveReset() {
  nextSave = 0;
  lastSeen = 0;
}
