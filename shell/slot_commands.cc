/*
 * Runs the file slot commands of a menu, returning 1 whatever the outcome.
 */
#include "shell/slot_commands.h"

#include "editor/file_slots.h"
#include "editor/slot_switching.h"
#include "storage/save_file.h"

int SaveAsCommand(int) {
  // When SaveFile returns false, the stored view is left alone.
  if (SaveFile(SAVE_AS)) SaveViewState();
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
