#include "shell/change_profile.h"

#include <cstring>

#include "config/profile.h"
#include "core/dos/dos.h"
#include "core/heap.h"
#include "editor/file_slots.h"
#include "editor/save_command.h"
#include "editor/slot_activation.h"
#include "filereq/file_requester.h"
#include "help/topics.h"
#include "shell/exit_commands.h"
#include "shell/periodic_save.h"
#include "shell/run_records.h"
#include "shell/state_keeper.h"
#include "shell/utilities_menu.h"
#include "storage/buffer.h"
#include "storage/temp_file_slots.h"
#include "storage/temp_files.h"
#include "ui/palette.h"

namespace {

// The store read from path, with its palette, menu and current slot. The
// profile's temporary files are settled as at a first start: another
// editor's that still runs on it are left alone, a run that died offers
// its unsaved edits; then the profile names this run.
bool Enter(const char* path) {
  if (!SetProfilePath(path)) return false;
  PaletteDetach();
  if (!LoadProfile(true)) return false;
  EarlierRun earlier = ExamineEarlierRun();
  SettleEarlierRun(earlier);
  MarkRunActive();
  PeriodicSaveReset();
  PaletteReload();
  BuildUtilitiesMenu();
  if (!(earlier == EarlierRun::DIED && OfferRecovery())) OpenSlotOrAny(currentSlot);
  WriteKeptState(true);
  return true;
}

}  // namespace

ChangeResult ChangeProfile() {
  if (!SaveFile(SAVE_IF_MODIFIED)) return ChangeResult::STOPPED;
  // The slots of this profile go with it: edits kept unsaved in them go
  // only when the user says so.
  if (!MayDiscardUnsavedEdits()) return ChangeResult::STOPPED;
  SaveViewState();
  char chosen[kDosPathMax] = "";
  FileRequester("Change Ini-File", chosen, sizeof chosen, ProfilePath(), HELP_CHANGEINI);
  if (!*chosen) return ChangeResult::NO_NAME;
  char* name = MemStrDup(chosen);
  char* old = MemStrDup(ProfilePath());
  ChangeResult result = ChangeResult::STOPPED;
  if (name && old) {
    EndRunRecord(false);
    DeleteTempFiles();
    // This run leaves the profile in order.
    MarkRunEnded();
    if (!SaveProfile()) {
      MarkRunActive();
    } else {
      // A profile that cannot be read has already said why; the one just
      // written comes back.
      if (Enter(name))
        result = ChangeResult::CHANGED;
      else
        Enter(old);
    }
  }
  MemFree(name);
  MemFree(old);
  return result;
}
