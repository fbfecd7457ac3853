/*
 * Reacts to what the menu reports: an opening pull-down has its items enabled or disabled from the
 * editor's present state, a highlighted item sets the help context and message line, and a closed
 * menu brings the status line back. The flags are worked out afresh at each opening, so commands
 * need not keep them current.
 */
#include "shell/menu_notify.h"

#include "editor/clipboard.h"
#include "editor/file_slots.h"
#include "editor/status_line.h"
#include "help/context.h"
#include "shell/menu_tree.h"
#include "storage/buffer.h"
#include "storage/undo.h"
#include "ui/message_line.h"

namespace {

void SetDisabled(int title, int row, bool disabled) {
  MenuItem* item = MenuItemAt(title, row);
  if (!item) return;
  if (disabled)
    item->flags |= MI_DISABLED;
  else
    item->flags &= ~MI_DISABLED;
}

int SlotsInUse() {
  int used = 0;
  for (int s = 0; s < kFileSlots; ++s) used += SlotInUse(s);
  return used;
}

void BeforeOpening(MenuTitle* title) {
  if (title == MenuTitleAt(MENU_EDIT)) {
    SetDisabled(MENU_EDIT, EDIT_PASTE, Clipboard.flags & CLIP_EMPTY);
    SetDisabled(MENU_EDIT, EDIT_UNDO, !CanUndo());
    SetDisabled(MENU_EDIT, EDIT_REDO, !CanRedo());
  } else if (title == MenuTitleAt(MENU_FILE)) {
    // Moving to another file needs a second slot in use, so one file or none disables all three
    // items.
    bool single = SlotsInUse() < 2;
    SetDisabled(MENU_FILE, FILE_NEXT, single);
    SetDisabled(MENU_FILE, FILE_PREVIOUS, single);
    SetDisabled(MENU_FILE, FILE_LAST, single);
  } else if (title == MenuTitleAt(MENU_UTILITIES)) {
    // Printing and PostScript stay available for stand-alone files.
    bool pseudo = BufferFlags & BUF_PSEUDO_FILE;
    SetDisabled(MENU_UTILITIES, UTIL_TEX, pseudo);
    SetDisabled(MENU_UTILITIES, UTIL_BUILD, pseudo);
    SetDisabled(MENU_UTILITIES, UTIL_PREVIEW, pseudo);
    SetDisabled(MENU_UTILITIES, UTIL_VIEW_ERRORS, pseudo);
    SetDisabled(MENU_UTILITIES, UTIL_ERROR_LOG, pseudo);
  }
}

}  // namespace

void MenuNotify(MenuTitle* title, MenuItem* item, int reason) {
  switch (reason) {
    case MENU_OPENING:
      BeforeOpening(title);
      break;
    case MENU_HIGHLIGHTED:
      // Clearing first keeps the previous item's topic from lingering when this one has none.
      ClearHelpContext();
      if (item->helpTopic != kMenuNoTopic) PushHelpContext(item->helpTopic);
      // An item without status text empties the line instead of leaving the last item's words.
      ShowMessage(MSG_KIND_INFO, "%.80s", item->status ? item->status : "");
      break;
    case MENU_CLOSED:
      ShowStatus(true);
      break;
    default:
      break;
  }
}
