/*
 * Keeps the shown page, the event reader and the mouse on one page number.
 */
#include "ui/screen_pages.h"

#include "core/console/console.h"

void ShowEditorPage() {
  ScreenSelectPage(1);
  ScreenShowPage(1);
  EventSetVideoPage(1);
  MouseSetPage(1);
}

void HandBackScreen() {
  MouseHide();
  ScreenShowPage(0);
  EventSetVideoPage(0);
  MouseSetPage(0);
  ScreenFlush();
  ScreenClose();
}
