/*
 * Carries out the Common keys map: CommonKeyAliases rewrites a key in the event, and
 * CommonKeyCommand looks a key up and runs its command through RunShellCommand. The commands set
 * the redraw flags themselves and return 1, so the editor goes on even when a save was refused.
 */
#include "shell/common_menu_keys.h"

#include "editor/file_slots.h"
#include "editor/save_command.h"
#include "editor/slot_activation.h"
#include "editor/status_line.h"
#include "editor/view.h"
#include "shell/run_menu_command.h"
#include "storage/buffer.h"
#include "ui/message_line.h"

void CommonKeyAliases(ConsoleEvent* event) {
  bool shifted = event->shift & SHIFT_ANY_SHIFT;
  for (const KeyAlias* a = kCommonKeyAliases; a->key; ++a) {
    // The first match ends the search, so an alias is not followed to a second one: Ctrl+Shift+Z
    // becomes Ctrl+Y and stays that.
    if (a->key == event->key && (!a->withShift || shifted)) {
      event->key = a->standsFor;
      return;
    }
  }
}

int CommonKeyCommand(ConsoleEvent* event) {
  if (!event->key) return -1;
  for (const CommonCommandKey* c = kCommonCommandKeys; c->key; ++c) {
    if (c->key == event->key) return RunShellCommand(c->command, c->id);
  }
  return -1;
}

int SaveNowCommand(int) {
  bool named = BufferFullName() && !(BufferFlags & BUF_PSEUDO_FILE);
  if (named ? SaveFile(SAVE_ALWAYS) : SaveAsFile()) SaveViewState();
  RedrawStatus = 1;
  return 1;
}

int CloseFileCommand(int) {
  RedrawAll = RedrawMarks = RedrawStatus = 1;
  // A pseudo file (a log, the error viewer's file) gives way to the file
  // of the slot.
  if (BufferFlags & BUF_PSEUDO_FILE) {
    OpenSlotOrAny(currentSlot);
    return 1;
  }
  int closed = currentSlot;
  if (CloseSlot(closed)) OpenSlotOrAny(previousSlot != closed ? previousSlot : closed);
  return 1;
}

int FileByNumberCommand(int slot) {
  if (!SlotInUse(slot)) {
    ShowMessage(MSG_KIND_ERROR, "The file list has no file %d", slot + 1);
    return 1;
  }
  if (slot == currentSlot && !(BufferFlags & BUF_PSEUDO_FILE)) return 1;
  // The save comes before anything changes: when it is refused, the current file stays open.
  if (!SaveFile(SAVE_IF_MODIFIED)) return 1;
  SaveViewState();
  RedrawAll = RedrawMarks = RedrawStatus = 1;
  OpenSlotOrAny(slot);
  return 1;
}
