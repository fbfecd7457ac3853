#include "editor/region.h"

#include <algorithm>
#include <cstring>

#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/memory/arena.h"

namespace {

RegionInfo region;

}  // namespace

const RegionInfo& GetRegion() {
  region.flags = 0;
  region.text[0] = '\0';
  if (!(BufferFlags & BUF_MARK_ACTIVE)) {
    region.flags = REGION_LINES;
    region.startColumn = 0;
    region.startLine = 0;
    region.endColumn = kMaxLineLength;
    region.endLine = Arena.lastLine;
    return region;
  }
  region.flags = REGION_ACTIVE;
  if (View.cursorLine > View.markLine) {
    region.flags |= REGION_LINES | REGION_CURSOR_AT_END;
    region.startColumn = View.markColumn;
    region.startLine = View.markLine;
    region.endColumn = View.cursorColumn;
    region.endLine = View.cursorLine;
  } else if (View.cursorLine < View.markLine) {
    region.flags |= REGION_LINES;
    region.startColumn = View.cursorColumn;
    region.startLine = View.cursorLine;
    region.endColumn = View.markColumn;
    region.endLine = View.markLine;
  } else {
    region.startLine = region.endLine = View.cursorLine;
    if (View.cursorColumn > View.markColumn) {
      region.flags |= REGION_CURSOR_AT_END;
      region.startColumn = View.markColumn;
      region.endColumn = View.cursorColumn;
    } else {
      region.startColumn = View.cursorColumn;
      region.endColumn = View.markColumn;
    }
    size_t length = std::strlen(LineBuffer);
    if (length > region.startColumn) {
      size_t n = std::min<size_t>(length - region.startColumn,
                                  static_cast<size_t>(region.endColumn - region.startColumn));
      std::memcpy(region.text, LineBuffer + region.startColumn, n);
      region.text[n] = '\0';
    }
  }
  return region;
}
