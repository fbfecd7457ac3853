/*
 * Menu handlers that ignore their id and return 1, even when SaveAsFile fails and no view is kept.
 */
#include "shell/slot_commands.h"

#include "editor/file_slots.h"
#include "editor/slot_switching.h"

int SaveAsCommand(int) {
  if (SaveAsFile()) SaveViewState();
  return 1;
}

int LastFileCommand(int) {
  AlternateFile();
  return 1;
}

int PreviousFileCommand(int) {
  SaveViewState();
  PreviousFile();
  return 1;
}

int NextFileCommand(int) {
  SaveViewState();
  NextFile();
  return 1;
}
