#include "editor/file_place.h"

#include "editor/view.h"

FilePlace CursorFilePlace() {
  // A buffer line is a line of the file.
  return FilePlace{View.cursorLine + 1, View.cursorColumn + 1};
}
