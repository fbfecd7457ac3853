#include "editor/word_wrap.h"

#include <cstring>
#include <string>

#include "editor/split_line.h"
#include "editor/tex_comment.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"

namespace {

// Where the line breaks: the start of the last word that begins after a
// run of blanks before the first character at column wrapColumn - 1 or
// further; a run of blanks reaching the wrap column breaks at its end. The
// first word never moves. -1 when there is no such place.
int BreakColumn() {
  int length = static_cast<int>(LineBuffer.size());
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
  size_t length = LineBuffer.size();
  size_t at = View.cursorColumn;
  if (at > length || !LineLengthAllowed(length + 2)) return;
  LineBuffer.insert(at, TextOf("% "));
  View.cursorColumn = static_cast<uint32_t>(at + 2);
  BufferFlags |= BUF_LINE_DIRTY;
}

}  // namespace

bool WrapAfterInsert() {
  int at = BreakColumn();
  // A break right of the cursor would carry the cursor's text nowhere: the
  // line stays as it is until the typing reaches a break.
  if (at < 0 || static_cast<uint32_t>(at) > View.cursorColumn) return true;
  uint32_t keep = View.cursorColumn - static_cast<uint32_t>(at);
  const NarrowLine narrow(LineBuffer);
  const char* comment = CommentStart(narrow.c_str());
  bool inComment = comment && comment - narrow.c_str() < at;
  View.cursorColumn = static_cast<uint32_t>(at);
  RedrawAll = 1;
  if (!SplitLine(kWrapKey, 1)) return false;
  if (inComment) ContinueComment();
  View.cursorColumn += keep;
  if (View.cursorColumn >= View.leftColumn + kScreenColumnsForView) {
    View.leftColumn = View.cursorColumn - (kScreenColumnsForView - 1);
  }
  return true;
}
