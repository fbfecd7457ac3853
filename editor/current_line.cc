/*
 * Passes View.cursorLine to the line buffer calls, so store before changing it, load after.
 */
#include "editor/current_line.h"

#include "editor/view_state.h"
#include "storage/lines.h"

void LoadCurrentLine() {
  LoadLineBuffer(View.cursorLine);
}

bool StoreCurrentLine() {
  return StoreLineBuffer(View.cursorLine);
}

bool CanStoreCurrentLine() {
  return CanStoreLineBuffer(View.cursorLine);
}
