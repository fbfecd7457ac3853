#include "shell/slot_commands.h"

#include "editor/outside_commands.h"
#include "storage/save_file.h"

int SaveAsCommand(int) {
  if (SaveFile(SAVE_AS)) StoreViewState();
  return 1;
}

// The file slots install SaveViewState in the hook; until they do, no view
// is kept.
bool StoreViewState() { return SaveViewStateHook && SaveViewStateHook(); }
