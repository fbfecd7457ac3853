#include "shell/dispatch.h"

#include "core/console/key_codes.h"
#include "editor/common_keys.h"
#include "editor/editor_event.h"
#include "editor/view.h"
#include "help/context.h"
#include "shell/dispatch_depth.h"
#include "shell/common_menu_keys.h"
#include "shell/menu_keys.h"
#include "shell/menu_notify.h"
#include "shell/menu_tree.h"
#include "shell/periodic_save.h"
#include "shell/run_menu_command.h"
#include "storage/buffer.h"
#include "ui/menu.h"

namespace {

// Cut and Copy on keys every keyboard has, beside the keypad's minus and
// plus: Shift+Del while a region is marked (without one it deletes, as
// Del does), and Ctrl+Ins.
void CutAndCopyKeys(ConsoleEvent* event) {
  if (event->key == KEY_DEL && (event->shift & SHIFT_ANY_SHIFT) && (BufferFlags & BUF_MARK_ACTIVE)) {
    event->key = KEY_PAD_MINUS;
  } else if (event->key == KEY_CTRL_INS) {
    event->key = KEY_PAD_PLUS;
  }
}

}  // namespace

int Dispatch(ConsoleEvent* event) {
  Dispatching running;
  // The question of the periodic save reads events into the same record:
  // the event that came first is kept, so the key typed is not lost.
  ConsoleEvent typed = *event;
  if (PeriodicSave()) event = &typed;
  CutAndCopyKeys(event);
  if (CommonKeysInUse()) {
    CommonKeyAliases(event);
    int result = CommonKeyCommand(event);
    if (result >= 0) return result;
  }
  int id = MenuRun(MenuBar(), event, MenuNotify);
  ClearHelpContext();
  if (id == MENU_CANCELLED) {
    UpdateScreen();
    return 1;
  }
  if (id != MENU_NOT_FOR_MENUS) return RunMenuCommand(id);

  // A right double click the editor has no use for opens the file list.
  if (!EditorEvent(event) && (event->buttons & BUTTON_DOUBLE_RIGHT)) {
    RunMenuCommand(MenuCommandId(MENU_FILE, FILE_SET));
  }
  return 1;
}
