/*
 * Edits the cursor line in LineBuffer, setting BUF_LINE_DIRTY so that it gets stored, and removes
 * whole lines with DeleteLines. A join builds the combined text in LineBuffer before the other
 * line is deleted, and is refused beforehand when the result would be too long. DeleteToLineStart
 * and a Backspace within the line are built from CursorLeft and DeleteCharacter.
 */
#include "editor/delete_commands.h"

#include <algorithm>
#include <cstring>

#include "editor/clipboard.h"
#include "editor/current_line.h"
#include "editor/cursor_moves.h"
#include "editor/edit_rules.h"
#include "editor/region.h"
#include "editor/selection.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"

namespace {

int JoinNextLine() {
  if (View.cursorLine >= Arena.lastLine) return 0;
  TextLine next;
  size_t n = GetLine(static_cast<uint32_t>(View.cursorLine + 1), &next);
  if (!LineLengthAllowed(View.cursorColumn + n)) {
    ReportLineTooLong(View.cursorLine + 1);
    return 0;
  }
  // The cursor may stand beyond the text, and the gap is filled with blanks: "ab", cursor column 4
  // and "cd" give "ab  cd".
  LineBuffer.resize(View.cursorColumn, ' ');
  LineBuffer += next;
  BufferFlags |= BUF_LINE_DIRTY;
  DeleteLines(static_cast<uint32_t>(View.cursorLine + 1), 1);
  RedrawAll = RedrawLine = 1;
  return 1;
}

}  // namespace

int DeleteCharacter(KeyCode, int) {
  if (!EditAllowed()) return 0;
  bool shift = ShiftHeld();
  if (BufferFlags & BUF_MARK_ACTIVE) {
    if (shift) return Cut(0, 1);
    return DeleteRegion();
  }
  if (View.cursorColumn < LineBuffer.size()) {
    // A mark further right keeps its character: deleting at column 5 moves it from 8 to 7.
    if (View.markLine == View.cursorLine && View.markColumn > View.cursorColumn) {
      --View.markColumn;
      RedrawMarks = 1;
    }
    LineBuffer.erase(View.cursorColumn, 1);
    BufferFlags |= BUF_LINE_DIRTY;
    RedrawLine = 1;
    return 1;
  }
  // DeleteToLineStart needs this 1 to go on while the cursor is still beyond the text.
  return shift ? JoinNextLine() : 1;
}

int Backspace(KeyCode, int) {
  if (!EditAllowed()) return 0;
  if (View.cursorColumn != 0) {
    CursorLeft(0, 1);
    return DeleteCharacter(0, 1);
  }
  if (View.cursorLine == 0) return 0;
  TextLine previous;
  size_t p = GetLine(static_cast<uint32_t>(View.cursorLine - 1), &previous);
  if (!LineLengthAllowed(p + LineBuffer.size())) {
    ReportLineTooLong(View.cursorLine - 1);
    return 0;
  }
  View.cursorColumn = static_cast<uint32_t>(p);
  if (View.markLine == View.cursorLine) {
    // The text of this line now starts at column p: a mark at 3 behind a 10-character line moves
    // to 13.
    View.markColumn = static_cast<uint32_t>(View.markColumn + p);
    --View.markLine;
  }
  LineBuffer.insert(0, previous);
  DeleteLines(View.cursorLine, 1);
  // This must come before StoreCurrentLine, which writes the joined text to View.cursorLine.
  --View.cursorLine;
  if (View.cursorLine < View.topLine) --View.topLine;
  if (View.cursorColumn < View.leftColumn ||
      View.cursorColumn >= View.leftColumn + kScreenColumnsForView) {
    View.leftColumn = View.cursorColumn > static_cast<uint32_t>(kHorizontalStep)
                          ? View.cursorColumn - kHorizontalStep
                          : 0;
  }
  BufferFlags = static_cast<uint16_t>((BufferFlags | BUF_LINE_DIRTY) & ~BUF_MARK_ACTIVE);
  RedrawAll = 1;
  StoreCurrentLine();
  return 1;
}

int DeleteLine(KeyCode, int count) {
  for (int i = 0; i < count; ++i) {
    if (!EditAllowed()) return 0;
    // lastLine is an index, so 0 means that one line is left.
    if (Arena.lastLine == 0) {
      RedrawAll = 1;
      return 0;
    }
    // Stored first, so that undoing the deletion brings back what was typed.
    if (!StoreCurrentLine()) return 0;
    DeleteLines(View.cursorLine, 1);
    // Deleting the last line leaves the cursor one past the end.
    if (View.cursorLine > Arena.lastLine) View.cursorLine = Arena.lastLine;
    if (View.cursorLine < View.topLine) --View.topLine;
    LoadCurrentLine();
  }
  BufferFlags &= ~BUF_MARK_ACTIVE;
  RedrawAll = 1;
  return 1;
}

int DeleteToLineEnd(KeyCode, int) {
  if (!EditAllowed()) return 0;
  if (View.cursorColumn < LineBuffer.size()) {
    LineBuffer.resize(View.cursorColumn);
    BufferFlags |= BUF_MODIFIED | BUF_LINE_DIRTY;
  }
  if (View.markLine == View.cursorLine && View.markColumn > View.cursorColumn) {
    View.markColumn = View.cursorColumn;
    RedrawMarks = 1;
  }
  if (BufferFlags & BUF_MARK_ACTIVE) {
    BufferFlags &= ~BUF_MARK_ACTIVE;
    RedrawAll = 1;
  } else {
    RedrawLine = 1;
  }
  return 1;
}

int DeleteToLineStart(KeyCode, int) {
  if (!CursorLeft(0, 1)) return 0;
  // "abcd" with the cursor on d becomes "d"; CursorLeft ends the loop by returning 0 in column 0.
  while (DeleteCharacter(0, 1) && CursorLeft(0, 1)) {
  }
  return 1;
}
