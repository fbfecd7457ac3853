#include "editor/file_place.h"

#include "editor/view.h"
#include "storage/lines.h"

FilePlace CursorFilePlace() {
  FilePlace place{1, static_cast<uint32_t>(View.cursorColumn) + 1};
  for (uint32_t i = 0; i < View.cursorLine; ++i) {
    if (!LineJoined(i)) ++place.line;
  }
  for (uint32_t i = View.cursorLine; i > 0 && LineJoined(i - 1); --i)
    place.column += LineLength(i - 1);
  return place;
}
