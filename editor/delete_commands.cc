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
  char next[kLineBufferSize];
  size_t n = GetLine(static_cast<uint32_t>(View.cursorLine + 1), next);
  if (View.cursorColumn + n >= kLineColumns) {
    ReportLineTooLong(View.cursorLine + 1);
    return 0;
  }
  size_t length = std::strlen(LineBuffer);
  if (length < View.cursorColumn) {
    std::memset(LineBuffer + length, ' ', View.cursorColumn - length);
  }
  std::memcpy(LineBuffer + View.cursorColumn, next, n + 1);
  BufferFlags |= BUF_LINE_DIRTY;
  // The joined line ends where the next one did.
  bool joined = LineJoined(View.cursorLine + 1);
  if (joined != LineJoined(View.cursorLine)) {
    if (!PutLineJoined(LineBuffer, View.cursorLine, std::strlen(LineBuffer), joined)) return 0;
    BufferFlags |= BUF_LINE_DIRTY;
  }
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
  size_t length = std::strlen(LineBuffer);
  if (View.cursorColumn < length) {
    if (View.markLine == View.cursorLine && View.markColumn > View.cursorColumn) {
      --View.markColumn;
      RedrawMarks = 1;
    }
    std::memmove(LineBuffer + View.cursorColumn, LineBuffer + View.cursorColumn + 1,
                 length - View.cursorColumn);
    BufferFlags |= BUF_LINE_DIRTY;
    RedrawLine = 1;
    return 1;
  }
  return shift ? JoinNextLine() : 1;
}

int Backspace(KeyCode, int) {
  if (!EditAllowed()) return 0;
  if (View.cursorColumn != 0) {
    CursorLeft(0, 1);
    return DeleteCharacter(0, 1);
  }
  if (View.cursorLine == 0) return 0;
  char previous[kLineBufferSize];
  size_t p = GetLine(static_cast<uint32_t>(View.cursorLine - 1), previous);
  size_t length = std::strlen(LineBuffer);
  if (p + length >= kLineColumns) {
    ReportLineTooLong(View.cursorLine - 1);
    return 0;
  }
  View.cursorColumn = static_cast<uint16_t>(p);
  if (View.markLine == View.cursorLine) {
    View.markColumn = static_cast<uint16_t>(std::min<size_t>(View.markColumn + p, kMaxLineLength));
    --View.markLine;
  }
  std::memmove(LineBuffer + p, LineBuffer, length + 1);
  std::memcpy(LineBuffer, previous, p);
  // The joined line ends where this one did.
  bool joined = LineJoined(View.cursorLine);
  DeleteLines(View.cursorLine, 1);
  --View.cursorLine;
  if (joined != LineJoined(View.cursorLine) &&
      !PutLineJoined(LineBuffer, View.cursorLine, std::strlen(LineBuffer), joined)) {
    return 0;
  }
  if (View.cursorLine < View.topLine) --View.topLine;
  if (View.cursorColumn < View.leftColumn ||
      View.cursorColumn >= View.leftColumn + kScreenColumnsForView) {
    View.leftColumn = static_cast<uint16_t>(std::max(View.cursorColumn - kHorizontalStep, 0));
  }
  BufferFlags = static_cast<uint16_t>((BufferFlags | BUF_LINE_DIRTY) & ~BUF_MARK_ACTIVE);
  RedrawAll = 1;
  StoreCurrentLine();
  return 1;
}

int DeleteLine(KeyCode, int count) {
  for (int i = 0; i < count; ++i) {
    if (!EditAllowed()) return 0;
    if (Arena.lastLine == 0) {
      RedrawAll = 1;
      return 0;
    }
    // Stored first, so that undoing the deletion brings back what was typed.
    if (!StoreCurrentLine()) return 0;
    // The last piece of a long line goes: the piece before it now ends the
    // line, where the file would otherwise run it into the next line.
    uint32_t line = View.cursorLine;
    if (line > 0 && LineJoined(line - 1) && !LineJoined(line)) {
      char text[kLineBufferSize];
      uint16_t n = GetLine(line - 1, text);
      if (!PutLineJoined(text, line - 1, n, false)) return 0;
    }
    DeleteLines(View.cursorLine, 1);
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
  if (View.cursorColumn < std::strlen(LineBuffer)) {
    LineBuffer[View.cursorColumn] = '\0';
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
  while (DeleteCharacter(0, 1) && CursorLeft(0, 1)) {
  }
  return 1;
}
