#include "editor/word_wrap.h"

#include <cstring>

#include "editor/split_line.h"
#include "editor/tex_comment.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/memory/arena.h"

namespace {

// Where the line breaks: the start of the last word that begins after a
// run of blanks before the first character at column wrapColumn - 1 or
// further; a run of blanks reaching the wrap column breaks at its end. The
// first word never moves. -1 when there is no such place.
int BreakColumn() {
  int length = static_cast<int>(std::strlen(LineBuffer));
  int wrap = View.wrapColumn;
  int i = 0;
  while (i < length && LineBuffer[i] == ' ') ++i;
  int found = -1;
  while (i < length) {
    if (LineBuffer[i] == ' ') {
      while (i < length && LineBuffer[i] == ' ') ++i;
      found = i;
      if (i >= wrap) break;
      continue;
    }
    if (found >= 0 && i >= wrap - 1) break;
    ++i;
  }
  return found;
}

// The moved words of a comment stay one: "% " before them on the new line,
// where the cursor stands.
void ContinueComment() {
  size_t length = std::strlen(LineBuffer);
  size_t at = View.cursorColumn;
  if (at > length || length + 2 > static_cast<size_t>(kMaxLineLength)) return;
  std::memmove(LineBuffer + at + 2, LineBuffer + at, length - at + 1);
  LineBuffer[at] = '%';
  LineBuffer[at + 1] = ' ';
  View.cursorColumn = static_cast<uint16_t>(at + 2);
  BufferFlags |= BUF_LINE_DIRTY;
}

}  // namespace

bool WrapAfterInsert() {
  int at = BreakColumn();
  // A break right of the cursor would carry the cursor's text nowhere: the
  // line stays as it is until the typing reaches a break.
  if (at < 0 || at > View.cursorColumn) return true;
  int keep = View.cursorColumn - at;
  const char* comment = CommentStart(LineBuffer);
  bool inComment = comment && comment - LineBuffer < at;
  View.cursorColumn = static_cast<uint16_t>(at);
  RedrawAll = 1;
  if (!SplitLine(kWrapKey, 1)) return false;
  if (inComment) ContinueComment();
  View.cursorColumn = static_cast<uint16_t>(View.cursorColumn + keep);
  if (View.cursorColumn >= View.leftColumn + kScreenColumnsForView) {
    View.leftColumn = static_cast<uint16_t>(View.cursorColumn - (kScreenColumnsForView - 1));
  }
  return true;
}
