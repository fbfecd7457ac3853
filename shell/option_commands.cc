/*
 * Handlers that ignore their id, run one dialog and return 1 whatever its outcome.
 */
#include "shell/option_commands.h"

#include "options/customize_menu.h"
#include "options/driver_options.h"
#include "options/pages_dialog.h"
#include "options/print_dialogs.h"
#include "options/tex_options.h"
#include "shell/utilities_menu.h"

int TexOptionsCommand(int) {
  TexOptionsDialog();
  return 1;
}

int DriverOptionsCommand(int) {
  DriverOptionsDialog();
  return 1;
}

int PagesCommand(int) {
  PagesDialog();
  return 1;
}

int PreviewOptionsCommand(int) {
  PreviewOptionsDialog();
  return 1;
}

int PrintOptionsCommand(int) {
  PrintOptionsDialog();
  return 1;
}

int PostscriptOptionsCommand(int) {
  PostscriptOptionsDialog();
  return 1;
}

int CustomizeMenuCommand(int) {
  CustomizeMenuDialog();
  // Must follow the dialog's return, so that the menu is built from the entries as the dialog left
  // them.
  BuildUtilitiesMenu();
  return 1;
}
