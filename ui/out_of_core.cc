/*
 * Shows the out-of-core error box, guarded by a flag against nested calls.
 */
#include "ui/out_of_core.h"

#include "core/console/console.h"
#include "core/errors.h"
#include "help/topics.h"
#include "ui/msgbox.h"

namespace {

bool showing = false;

}  // namespace

void ShowOutOfCore() {
  if (showing || !ScreenGetInfo()) return;
  // Set before the box opens, as an allocation failing inside it may call back here.
  showing = true;
  MessageBoxF(MSG_OK | MSG_BEEP | MSG_STACKSAVE, HELP_DEFAULT, "Error", "%s",
              ErrorText(ERR_NOT_ENOUGH_CORE));
  showing = false;
}
