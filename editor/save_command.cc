#include "editor/save_command.h"

#include "editor/view_state.h"

bool SaveFile(int mode) {
  return SaveBuffer(mode, View.cursorLine, View.cursorColumn);
}
