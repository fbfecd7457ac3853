/*
 * Changes bits of the shared BufferFlags and then has the indicators and the screen brought up to
 * date.
 */
#include "editor/mode_commands.h"

#include "editor/flag_indicators.h"
#include "editor/outside_commands.h"
#include "editor/view.h"
#include "help/context.h"
#include "storage/buffer.h"
#include "ui/message_line.h"

int ToggleOverwrite(KeyCode, int) {
  BufferFlags ^= BUF_OVERWRITE;
  ShowFlags();
  return 1;
}

int EscCommand(KeyCode, int) {
  // Set, not incremented: other code lowers this counter to hold the display, and Esc cancels
  // whatever holds are left.
  DisplayEnable = 1;
  StatusEnable = 1;
  ClearHelpContext();
  if (BufferFlags & BUF_READ_ONLY_LOCK) {
    BufferFlags &= ~BUF_READ_ONLY_LOCK;
    if (FallbackActivationHook) FallbackActivationHook();
  }
  BufferFlags &= ~BUF_MARK_ACTIVE;
  if (MenuBarDrawHook) MenuBarDrawHook(true);
  ShowFlags();
  RedrawStatus = RedrawMarks = RedrawAll = 1;
  MessageKind = MSG_KIND_STATUS;
  return 1;
}
