#include "shell/slot_commands.h"

#include "storage/save_file.h"

int SaveAsCommand(int) {
  if (SaveFile(SAVE_AS)) StoreViewState();
  return 1;
}

// Seam: the file slots (SaveViewState) are not part of the program yet;
// until they are, no view is kept.
bool StoreViewState() {
  return false;
}
