#include "editor/split_line.h"

#include <algorithm>
#include <cstring>

#include "editor/current_line.h"
#include "editor/edit_rules.h"
#include "editor/list_levels.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"

namespace {

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

int MoveDownInOverwrite(int count) {
  if (!StoreCurrentLine()) return 0;
  uint16_t column = View.cursorColumn;
  uint16_t left = View.leftColumn;
  uint32_t line = View.cursorLine;
  uint32_t top = View.topLine;
  View.cursorColumn = View.leftColumn = 0;
  for (int i = 0; i < count; ++i) {
    if (View.cursorLine == Arena.lastLine) {
      View.cursorColumn = column;
      View.leftColumn = left;
      View.cursorLine = line;
      View.topLine = top;
      return 0;
    }
    ++View.cursorLine;
    if (View.cursorLine >= View.topLine + View.textRows) {
      ++View.topLine;
      RedrawAll = 1;
    }
  }
  LoadCurrentLine();
  BufferFlags &= ~BUF_MARK_ACTIVE;
  RedrawAll = 1;
  return 1;
}

}  // namespace

int IndentFor(bool latexAware, bool continuation) {
  if (!(BufferFlags & BUF_AUTO_INDENT)) return 0;
  int b = 0;
  while (LineBuffer[b] == ' ') ++b;
  if (View.cursorColumn <= b || LineBuffer[b] == '\0') return 0;
  int direction = 0;
  if (latexAware) {
    const char* text = LineBuffer + b;
    if (StartsWith(text, "\\begin") || (continuation && StartsWith(text, "\\item"))) {
      direction = 1;
    } else if (StartsWith(text, "\\end{")) {
      const char* name = text + 5;
      const char* close = std::strchr(name, '}');
      // The old line is stored above the new cursor line by now.
      uint32_t line = View.cursorLine > 0 ? View.cursorLine - 1 : 0;
      int level = close ? BeginLevel(line, name, static_cast<size_t>(close - name)) : -1;
      if (level >= 0) return level;
      direction = -1;
    } else if (StartsWith(text, "\\end")) {
      direction = -1;
    }
  }
  if (direction == 0 || View.tabWidth == 0) return b;
  int step = View.tabWidth - b % View.tabWidth;
  return direction > 0 ? b + step : std::max(b - step, 0);
}

int SplitLine(KeyCode key, int count) {
  if (BufferFlags & BUF_OVERWRITE) return MoveDownInOverwrite(count);
  if (!EditAllowed()) return 0;
  for (int i = 0; i < count; ++i) {
    // The file gets a line end here; a line that went on in the next
    // without one (a piece of a long line) now goes on from the new line.
    bool joined = LineJoined(View.cursorLine);
    if (key != 0 && key != kWrapKey && (BufferFlags & BUF_AUTO_INDENT)) AlignEndLine();
    // Both halves keep the line's own tabs, NULs and trailing blanks where
    // the text around them is unchanged.
    char old[kLineBufferSize], half[kLineBufferSize];
    size_t oldLength = GetLineBytes(View.cursorLine, old);
    size_t before = std::min<size_t>(std::strlen(LineBuffer), View.cursorColumn);
    size_t halfLength = MergeWithStored(old, oldLength, LineBuffer, before, half);
    if (!PutLineBytes(half, halfLength, View.cursorLine, false)) return 0;
    if (!InsertLine(static_cast<uint32_t>(View.cursorLine + 1))) return 0;
    // A mark right of the cursor goes with its character: behind the new
    // line's indent.
    bool markMoves = View.markLine == View.cursorLine && View.markColumn >= View.cursorColumn;
    uint16_t splitColumn = View.cursorColumn;
    ++View.cursorLine;
    int indent = IndentFor(key != 0, key == kWrapKey);
    size_t length = std::strlen(LineBuffer);
    size_t from = std::min<size_t>(View.cursorColumn, length);
    size_t rest = length - from;
    // The indent never pushes the moved text beyond the longest line.
    indent = std::min(indent, kMaxLineLength - static_cast<int>(rest));
    char line[kLineBufferSize];
    std::memset(line, ' ', static_cast<size_t>(indent));
    std::memcpy(line + indent, LineBuffer + from, rest + 1);
    std::memcpy(LineBuffer, line, static_cast<size_t>(indent) + rest + 1);
    View.cursorColumn = static_cast<uint16_t>(indent);
    if (markMoves) {
      ++View.markLine;
      View.markColumn = static_cast<uint16_t>(View.markColumn - splitColumn + indent);
    }
    if (indent <= View.leftColumn) View.leftColumn = static_cast<uint16_t>(std::max(indent - 5, 0));
    if (View.cursorColumn >= View.leftColumn + kScreenColumnsForView) {
      View.leftColumn = static_cast<uint16_t>(View.cursorColumn - (kScreenColumnsForView - 1));
    }
    if (View.cursorLine >= View.topLine + View.textRows) ++View.topLine;
    BufferFlags &= ~BUF_MARK_ACTIVE;
    RedrawAll = 1;
    halfLength = MergeWithStored(old, oldLength, LineBuffer, std::strlen(LineBuffer), half);
    if (joined || halfLength != StoredLength(LineBuffer, std::strlen(LineBuffer)) ||
        std::memcmp(half, LineBuffer, halfLength) != 0) {
      if (!PutLineBytes(half, halfLength, View.cursorLine, joined)) return 0;
      BufferFlags &= ~BUF_LINE_DIRTY;
      LoadCurrentLine();
    }
  }
  return StoreCurrentLine();
}

int OpenLine(KeyCode, int count) {
  for (int i = 0; i < count; ++i) {
    if (!EditAllowed()) return 0;
    if (!StoreCurrentLine()) return 0;
    if (!InsertLine(View.cursorLine)) {
      RedrawAll = 1;
      return 0;
    }
    LineBuffer[0] = '\0';
    BufferFlags |= BUF_LINE_DIRTY;
  }
  StoreCurrentLine();
  BufferFlags &= ~BUF_MARK_ACTIVE;
  RedrawAll = 1;
  return 1;
}
