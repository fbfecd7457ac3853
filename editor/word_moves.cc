/*
 * Both moves scan the line buffer from the cursor and, when it gives no target, read the stored
 * lines after or before it until one does. The jump goes through GotoPosition with the window's
 * current corner. Without a target the result is 0 and the cursor stays.
 */
#include "editor/word_moves.h"

#include <algorithm>

#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"

namespace {

bool Goto(int column, int line) {
  return GotoPosition(View.leftColumn, View.topLine, column, line);
}

}  // namespace

int WordRight(KeyCode, int) {
  int length = static_cast<int>(LineBuffer.size());
  int p = static_cast<int>(View.cursorColumn);
  if (p < length) {
    while (p < length && LineBuffer[p] == ' ') ++p;
    // Steps over the character at the cursor, so that a { or backslash there does not stop the
    // next scan at once.
    if (p < length) ++p;
    while (p < length && LineBuffer[p] != ' ' && LineBuffer[p] != '{' && LineBuffer[p] != '\\') ++p;
    while (p < length && LineBuffer[p] == ' ') ++p;
    if (p < length) return Goto(p, View.cursorLine);
  }
  TextLine text;
  for (int line = View.cursorLine + 1; line <= static_cast<int>(Arena.lastLine); ++line) {
    int n = static_cast<int>(GetLine(static_cast<uint32_t>(line), &text));
    int first = 0;
    while (first < n && text[first] == ' ') ++first;
    if (first < n) return Goto(first, line);
  }
  return 0;
}

int WordLeft(KeyCode, int) {
  int length = static_cast<int>(LineBuffer.size());
  // The cursor may stand beyond the line's end; the scan then starts at the last character.
  int p = std::min(static_cast<int>(View.cursorColumn), length);
  if (p > 0) {
    --p;
    while (p > 0) {
      char c = LineBuffer[p];
      if (c == ' ' || c == '}') break;
      if (c == '\\') {
        // Goes on to what precedes the backslash: in "ab \cd" from column 6 the cursor lands on
        // column 1, the b.
        --p;
        break;
      }
      --p;
    }
    while (p > 0 && LineBuffer[p] == ' ') --p;
    if (p > 0) return Goto(p, View.cursorLine);
  }
  TextLine text;
  for (int line = static_cast<int>(View.cursorLine) - 1; line >= 0; --line) {
    int n = static_cast<int>(GetLine(static_cast<uint32_t>(line), &text));
    while (n > 0 && text[n - 1] == ' ') --n;
    if (n - 1 > 0) return Goto(n - 1, line);
  }
  return 0;
}
