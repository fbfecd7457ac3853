#include "editor/region.h"

#include <algorithm>
#include <cstring>

#include "editor/current_line.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"

PasteOriginRecord PasteOrigin{};

namespace {

RegionInfo region;

void DeleteInLine(const RegionInfo& r) {
  size_t length = std::strlen(LineBuffer);
  if (r.startColumn < length) {
    size_t end = std::min<size_t>(r.endColumn, length);
    std::memmove(LineBuffer + r.startColumn, LineBuffer + end, length - end + 1);
    BufferFlags |= BUF_LINE_DIRTY;
  }
  RedrawLine = RedrawMarks = 1;
}

// The start line up to the start column joined to the end line from the
// end column on; the lines between go. The cursor line is stored first,
// so that the lines removed are what was on the screen.
bool DeleteLinesOfRegion(const RegionInfo& r) {
  if (!StoreCurrentLine()) return false;
  char head[kLineBufferSize];
  char tail[kLineBufferSize];
  size_t headLength = GetLine(r.startLine, head);
  size_t tailLength = GetLine(r.endLine, tail);
  size_t from = std::min<size_t>(r.endColumn, tailLength);
  char joined[2 * kLineBufferSize];
  size_t n = std::min<size_t>(headLength, r.startColumn);
  std::memcpy(joined, head, n);
  if (from < tailLength) {
    // Text after a start in virtual space stays at the start column.
    while (n < r.startColumn) joined[n++] = ' ';
    std::memcpy(joined + n, tail + from, tailLength - from);
    n += tailLength - from;
  }
  bool tailJoined = LineJoined(r.endLine);
  DeleteLines(r.startLine, static_cast<uint32_t>(r.endLine - r.startLine));
  View.cursorLine = r.startLine;
  if (n > static_cast<size_t>(kMaxLineLength)) {
    // Too long for one line (only with text after the region, so the start
    // line's part ends at the start column): it goes on as two pieces that
    // the file joins again, the start line's part and the end line's,
    // blanks and all.
    size_t head = r.startColumn;
    if (!PutLineBytes(joined, head, r.startLine, true) || !InsertLine(r.startLine + 1) ||
        !PutLineBytes(joined + head, n - head, r.startLine + 1, tailJoined)) {
      LoadCurrentLine();
      return false;
    }
    BufferFlags &= ~BUF_LINE_DIRTY;
    LoadCurrentLine();
    return true;
  }
  std::memcpy(LineBuffer, joined, n);
  LineBuffer[n] = '\0';
  BufferFlags |= BUF_LINE_DIRTY;
  return true;
}

}  // namespace

void SavePasteOrigin() {
  PasteOrigin = {View.cursorColumn, View.cursorLine, View.leftColumn, View.topLine};
}

void RestorePasteOrigin() {
  View.cursorColumn = PasteOrigin.cursorColumn;
  View.cursorLine = std::min<uint32_t>(PasteOrigin.cursorLine, Arena.lastLine);
  View.leftColumn = PasteOrigin.leftColumn;
  View.topLine = std::min<uint32_t>(PasteOrigin.topLine, View.cursorLine);
}

bool DeleteRegion() {
  if (!(BufferFlags & BUF_MARK_ACTIVE)) return true;
  RegionInfo r = GetRegion();
  if (r.flags & REGION_LINES) {
    if (!DeleteLinesOfRegion(r)) return false;
  } else {
    DeleteInLine(r);
  }
  BufferFlags &= ~BUF_MARK_ACTIVE;
  GotoPosition(View.leftColumn, View.topLine, r.startColumn, r.startLine);
  View.markColumn = View.cursorColumn;
  View.markLine = View.cursorLine;
  SavePasteOrigin();
  RedrawAll = 1;
  return true;
}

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
