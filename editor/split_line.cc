/*
 * Return and its relatives work on the cursor line held in LineBuffer, with View giving the cursor
 * and mark. Splitting puts the text before the cursor back into its own line, inserts a line
 * below, and turns LineBuffer into the second half by replacing its first part with the indent.
 * The indent is worked out from the old text, so it has to be asked for before that replacement.
 * In overwrite mode the cursor only moves down.
 */
#include "editor/split_line.h"

#include <algorithm>
#include <cstring>
#include <string>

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

// All or nothing: with count 3 on the line before the last, the second round meets the last line,
// the saved view is put back and 0 is returned. LineBuffer is loaded only after the loop, so it
// still holds the old line then.
int MoveDownInOverwrite(int count) {
  if (!StoreCurrentLine()) return 0;
  uint32_t column = View.cursorColumn;
  uint32_t left = View.leftColumn;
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
  // A cursor within the leading blanks gets no indent, as the blanks right of it move down with
  // the text: a split at column 2 of a line indented by 4 leaves 2.
  if (View.cursorColumn <= static_cast<uint32_t>(b) || LineBuffer[b] == '\0') return 0;
  int direction = 0;
  if (latexAware) {
    const NarrowLine narrow(LineBuffer);
    const char* text = narrow.c_str() + b;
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
  // The distance to the next tab stop: with tabWidth 4, an indent of 6 gives 2, so 8 going in and
  // 4 going back; an indent of 4 gives a full 4.
  int step = View.tabWidth - b % View.tabWidth;
  return direction > 0 ? b + step : std::max(b - step, 0);
}

int SplitLine(KeyCode key, int count) {
  if (BufferFlags & BUF_OVERWRITE) return MoveDownInOverwrite(count);
  if (!EditAllowed()) return 0;
  for (int i = 0; i < count; ++i) {
    if (key != 0 && key != kWrapKey && (BufferFlags & BUF_AUTO_INDENT)) AlignEndLine();
    // Both halves keep the line's own tabs, NULs and trailing blanks where
    // the text around them is unchanged.
    std::string old, half;
    GetLineBytes(View.cursorLine, &old);
    // The cursor may stand beyond the text: at column 12 of 8 characters the upper line keeps all
    // 8 and the lower gets only the indent.
    size_t before = std::min<size_t>(LineBuffer.size(), View.cursorColumn);
    MergeWithStored(old, LineBuffer.data(), before, &half);
    if (!PutLineBytes(half, View.cursorLine)) return 0;
    if (!InsertLine(static_cast<uint32_t>(View.cursorLine + 1))) return 0;
    // A mark right of the cursor goes with its character: behind the new
    // line's indent.
    bool markMoves = View.markLine == View.cursorLine && View.markColumn >= View.cursorColumn;
    uint32_t splitColumn = View.cursorColumn;
    ++View.cursorLine;
    int indent = IndentFor(key != 0, key == kWrapKey);
    size_t from = std::min<size_t>(View.cursorColumn, LineBuffer.size());
    LineBuffer.replace(0, from, static_cast<size_t>(indent), ' ');
    View.cursorColumn = static_cast<uint32_t>(indent);
    // Split at column 10 with an indent of 4, a mark at column 12 lands at column 6 of the new
    // line.
    if (markMoves) {
      ++View.markLine;
      View.markColumn = View.markColumn - splitColumn + static_cast<uint32_t>(indent);
    }
    if (View.cursorColumn <= View.leftColumn) {
      View.leftColumn = static_cast<uint32_t>(std::max(indent - 5, 0));
    }
    if (View.cursorColumn >= View.leftColumn + kScreenColumnsForView) {
      View.leftColumn = View.cursorColumn - (kScreenColumnsForView - 1);
    }
    if (View.cursorLine >= View.topLine + View.textRows) ++View.topLine;
    BufferFlags &= ~BUF_MARK_ACTIVE;
    RedrawAll = 1;
    MergeWithStored(old, LineBuffer.data(), LineBuffer.size(), &half);
    std::string plain;  // what the line buffer would be stored as alone
    EncodeTextLine(LineBuffer.data(), StoredLength(LineBuffer.data(), LineBuffer.size()), &plain);
    // Bytes that differ from the plain encoding are stored directly, and the line is loaded again
    // from them with its dirty flag cleared.
    if (half != plain) {
      if (!PutLineBytes(half, View.cursorLine)) return 0;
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
    // Inserting at the cursor's own number pushes the old line down, so it is stored first and
    // LineBuffer then starts empty for the new one.
    if (!InsertLine(View.cursorLine)) {
      RedrawAll = 1;
      return 0;
    }
    LineBuffer.clear();
    BufferFlags |= BUF_LINE_DIRTY;
  }
  StoreCurrentLine();
  BufferFlags &= ~BUF_MARK_ACTIVE;
  RedrawAll = 1;
  return 1;
}
