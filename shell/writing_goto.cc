/*
 * Brings a project file into the buffer if it is not there yet and puts the cursor on the wanted
 * line, with about a third of the window above it.
 */
#include "shell/writing_goto.h"

#include <algorithm>

#include "editor/goto_position.h"
#include "editor/view_state.h"
#include "shell/file_commands.h"
#include "storage/buffer.h"
#include "storage/memory/arena.h"
#include "writing/project_index.h"

namespace {

bool Showing(const std::string& file) {
  const char* name = BufferFullName();
  return name && !(BufferFlags & BUF_PSEUDO_FILE) && NormalPath(name) == file;
}

}  // namespace

bool GotoProjectLine(const std::string& file, int line, int column) {
  if (!Showing(file)) {
    AddFile(file.c_str());
    if (!Showing(file)) return false;
  }
  uint32_t target = std::min<uint32_t>(static_cast<uint32_t>(std::max(line, 0)), Arena.lastLine);
  uint32_t top = target > View.textRows / 3u ? target - View.textRows / 3u : 0;
  // Column 100 scrolls the view to 60; columns below 80 leave it at the left edge.
  int left = column >= 80 ? column - 40 : 0;
  GotoPosition(left, static_cast<int>(top), column, static_cast<int>(target));
  RedrawAll = 1;
  return true;
}
