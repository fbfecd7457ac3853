/*
 * Works out the region between mark and cursor, deletes it and remembers where the deletion began.
 * GetRegion puts the two ends in order in one static record; DeleteRegion copies it, cuts inside
 * the line buffer or joins stored lines, then sets cursor, mark and PasteOrigin to the start. A
 * cut within one line stays in LineBuffer under BUF_LINE_DIRTY, while a cut over several lines
 * needs the cursor line stored first.
 */
#include "editor/region.h"

#include <algorithm>
#include <cstring>

#include "editor/current_line.h"
#include "editor/edit_rules.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"

PasteOriginRecord PasteOrigin{};

namespace {

RegionInfo region;

// A region wholly past the end of the line leaves the text and its dirty flag as they were. In a
// line of 10 characters, columns 7 to 15 erase the last 3.
void DeleteInLine(const RegionInfo& r) {
  size_t length = LineBuffer.size();
  if (r.startColumn < length) {
    size_t end = std::min<size_t>(r.endColumn, length);
    LineBuffer.erase(r.startColumn, end - r.startColumn);
    BufferFlags |= BUF_LINE_DIRTY;
  }
  RedrawLine = RedrawMarks = 1;
}

// The start line up to the start column joined to the end line from the
// end column on; the lines between go. The cursor line is stored first,
// so that the lines removed are what was on the screen.
bool DeleteLinesOfRegion(const RegionInfo& r) {
  if (!StoreCurrentLine()) return false;
  TextLine head, tail;
  size_t headLength = GetLine(r.startLine, &head);
  size_t tailLength = GetLine(r.endLine, &tail);
  size_t from = std::min<size_t>(r.endColumn, tailLength);
  head.resize(std::min<size_t>(headLength, r.startColumn));
  if (from < tailLength) {
    // Text after a start in virtual space stays at the start column.
    head.resize(r.startColumn, ' ');
    head.append(tail, from, tailLength - from);
  }
  // Tested before DeleteLines, so that a joined line that is too long leaves the region's lines in
  // place.
  if (!LineLengthAllowed(head.size())) {
    ReportLineTooLong(r.startLine);
    return false;
  }
  DeleteLines(r.startLine, static_cast<uint32_t>(r.endLine - r.startLine));
  View.cursorLine = r.startLine;
  LineBuffer = std::move(head);
  BufferFlags |= BUF_LINE_DIRTY;
  return true;
}

}  // namespace

void SavePasteOrigin() {
  PasteOrigin = {View.cursorColumn, View.cursorLine, View.leftColumn, View.topLine};
}

void RestorePasteOrigin() {
  View.cursorColumn = PasteOrigin.cursorColumn;
  // The text may have shrunk since the origin was saved, so the cursor is held to the last line
  // and the window's top to the cursor line.
  View.cursorLine = std::min<uint32_t>(PasteOrigin.cursorLine, Arena.lastLine);
  View.leftColumn = PasteOrigin.leftColumn;
  View.topLine = std::min<uint32_t>(PasteOrigin.topLine, View.cursorLine);
}

bool DeleteRegion() {
  // Without this test GetRegion would report the whole text, and all of it would go.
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
  region.text.clear();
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
    size_t length = LineBuffer.size();
    if (length > region.startColumn) {
      // The end may lie in virtual space: in "hello", columns 3 to 10 give "lo".
      size_t n = std::min<size_t>(length - region.startColumn,
                                  static_cast<size_t>(region.endColumn - region.startColumn));
      region.text.assign(LineBuffer, region.startColumn, n);
    }
  }
  return region;
}
