/*
 * Packs the records only after the cursor line is stored, so that its pending edits are among
 * them; 0 is returned either way.
 */
#include "editor/pack_command.h"

#include "editor/current_line.h"
#include "storage/lines.h"
#include "storage/memory/arena_change.h"
#include "storage/memory/pack.h"
#include "ui/message_line.h"

int PackArena() {
  ArenaChanging();
  if (!StoreCurrentLine()) {
    ShowMessage(MSG_KIND_ERROR, "pack not available.");
    return 0;
  }
  PackRecords();
  ShowMessage(MSG_KIND_INFO, "pack done.");
  return 0;
}
