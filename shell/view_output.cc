/*
 * Swaps in page 0, waits for one event and swaps the earlier page back.
 */
#include "shell/view_output.h"

#include "core/console/console.h"

int ViewOutputCommand(int) {
  MouseHide();
  int editorPage = ScreenShownPage();
  ScreenShowPage(0);
  ConsoleEvent* event = EventCurrent();
  event->key = 0;
  event->buttons = 0;
  EventGet();
  ScreenShowPage(editorPage);
  MouseShow();
  // The key or click that ended the wait is used up here.
  event->key = 0;
  event->buttons = 0;
  return 1;
}
