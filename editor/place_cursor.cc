// The hardware cursor: where the text cursor stands, and its shape.
#include "core/console/console.h"
#include "editor/view.h"
#include "storage/buffer.h"

// An underline while typing inserts, a block while it overwrites.
void PlaceCursor() {
  CursorSetShape((BufferFlags & BUF_OVERWRITE) ? 0 : 6, 7);
  CursorSetPosition(View.cursorColumn - View.leftColumn, View.cursorLine - View.topLine + 1);
}
