/*
 * Finds indents by scanning upwards and counting \begin and \end commands, and moves the cursor
 * line to such an indent. AlignEndLine uses the level BeginLevel finds, while AlignCursorLine
 * takes one from its caller; -1 stands for no level throughout. Scans read copies with one byte a
 * character, so that byte offsets are columns. Edits touch only the line buffer and the view, and
 * set flags for storing and redrawing the line.
 */
#include "editor/list_levels.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "editor/tex_comment.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"

namespace {

// Far enough for any environment someone reads on a screen.
constexpr uint32_t kScanLinesMax = 5000;

// The line's text one byte a character (NarrowText): the line buffer for
// the cursor line.
const char* ReadLine(uint32_t line, std::string* text) {
  if (line == View.cursorLine) {
    *text = NarrowText(LineBuffer);
  } else {
    TextLine expanded;
    GetLine(line, &expanded);
    *text = NarrowText(expanded);
  }
  // The pointer belongs to text, so it holds only until the next ReadLine into the same string.
  return text->c_str();
}

const char* SkipBlanks(const char* text) {
  while (*text == ' ') ++text;
  return text;
}

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// How many times word occurs in text before its comment.
int Count(const char* text, const char* word, size_t length) {
  const char* comment = CommentStart(text);
  int count = 0;
  for (const char* p = text; *p && p != comment; ++p) {
    if (std::strncmp(p, word, length) == 0) ++count;
  }
  return count;
}

int CountCommand(const char* text, const char* command) {
  return Count(text, command, std::strlen(command));
}

}  // namespace

int LineIndent(uint32_t line) {
  std::string copy;
  const char* text = ReadLine(line, &copy);
  return static_cast<int>(SkipBlanks(text) - text);
}

int ItemLevel(uint32_t openerLine, uint32_t line, const char* item, size_t itemLength) {
  std::string copy;
  // Depth below the environment at the end of the line looked at: going
  // up, an \end enters a nested environment and its \begin leaves it.
  int depth = 0;
  for (uint32_t at = line; at > openerLine + 1 && line - at < kScanLinesMax;) {
    --at;
    const char* text = ReadLine(at, &copy);
    // The whole line is counted before its start is tested: an "\item \begin{x}" above a finished
    // nested x is back at depth 0 and matches.
    depth += CountCommand(text, "\\end{") - CountCommand(text, "\\begin{");
    const char* start = SkipBlanks(text);
    if (depth == 0 && std::strncmp(start, item, itemLength) == 0) {
      return static_cast<int>(start - text);
    }
    // This \begin has no \end above line, so line itself lies in a nested environment and has no
    // item at the opener's depth.
    if (depth < 0) return -1;
  }
  return -1;
}

int BeginLevel(uint32_t line, const char* name, size_t nameLength) {
  std::string named(name, nameLength);
  std::string begin = "\\begin{" + named + "}", end = "\\end{" + named + "}";
  std::string copy;
  int open = 1;  // the \end on line
  for (uint32_t at = line; at > 0 && line - at < kScanLinesMax;) {
    --at;
    const char* text = ReadLine(at, &copy);
    // Going up past \end{x}, \begin{x}, \begin{x} makes open 2, 1, 0; the last of these lines
    // gives the indent.
    open += CountCommand(text, end.c_str()) - CountCommand(text, begin.c_str());
    if (open <= 0) return static_cast<int>(SkipBlanks(text) - text);
  }
  return -1;
}

bool AlignCursorLine(int level) {
  size_t length = LineBuffer.size();
  size_t before = std::min<size_t>(View.cursorColumn, length);
  size_t blanks = 0;
  while (blanks < length && LineBuffer[blanks] == ' ') ++blanks;
  if (blanks < before) return false;
  size_t rest = length - before;
  if (level < 0 || !LineLengthAllowed(static_cast<size_t>(level) + rest)) return false;
  // With six leading blanks, the cursor at 4 and level 2, the first four blanks become two; those
  // right of the cursor stay, so the text then starts at column 4.
  LineBuffer.replace(0, before, static_cast<size_t>(level), ' ');
  View.cursorColumn = static_cast<uint32_t>(level);
  if (View.cursorColumn < View.leftColumn) View.leftColumn = View.cursorColumn;
  BufferFlags |= BUF_LINE_DIRTY;
  RedrawLine = 1;
  return true;
}

int AlignEndLine() {
  const NarrowLine narrow(LineBuffer);
  const char* start = SkipBlanks(narrow.c_str());
  int indent = static_cast<int>(start - narrow.c_str());
  if (!StartsWith(start, "\\end{") || View.cursorColumn <= static_cast<uint32_t>(indent)) {
    return -1;
  }
  const char* name = start + 5;
  const char* close = std::strchr(name, '}');
  if (!close) return -1;
  int level = BeginLevel(View.cursorLine, name, static_cast<size_t>(close - name));
  if (level < 0 || level == indent) return level;
  size_t length = LineBuffer.size() - static_cast<size_t>(indent);
  if (!LineLengthAllowed(static_cast<size_t>(level) + length)) return -1;
  LineBuffer.replace(0, static_cast<size_t>(indent), static_cast<size_t>(level), ' ');
  // From indent 6 to level 2 the shift is -4 and a cursor at 11 goes to 7. It stood beyond the
  // indent, so it stays beyond the level.
  int shift = level - indent;
  View.cursorColumn = static_cast<uint32_t>(static_cast<int64_t>(View.cursorColumn) + shift);
  // A mark in the leading blanks or right at the text's start keeps its column; one further on
  // moves with the text.
  if (View.markLine == View.cursorLine && View.markColumn > static_cast<uint32_t>(indent)) {
    View.markColumn = static_cast<uint32_t>(static_cast<int64_t>(View.markColumn) + shift);
  }
  BufferFlags |= BUF_LINE_DIRTY;
  RedrawLine = 1;
  return level;
}
