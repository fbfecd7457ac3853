#include "shell/find_text.h"

#include <algorithm>
#include <cstring>

#include "core/console/console.h"
#include "editor/current_line.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "ui/message_line.h"

namespace {

constexpr int kPatternColour = 35;
constexpr int kProgressColour = 34;
constexpr int kMatchColour = 2;
// Progress is shown, and Esc looked for, every this many lines.
constexpr uint32_t kProgressLines = 50;

TextChar Fold(TextChar c) {
  return c >= 'A' && c <= 'Z' ? static_cast<TextChar>(c + 32) : c;
}

void ShowSearching(const char* pattern, uint16_t options) {
  if (!StatusEnable) return;
  int column = ShowMessage(MSG_KIND_SEARCH, "%s %s for ",
                           (options & SEARCH_REPLACE) ? "Query s&r" : "Search",
                           (options & SEARCH_UP) ? "up" : "down");
  if (column > 0) ShowDocumentTextAt(kPatternColour, column, pattern);
}

// Whether the scan must stop before line: Esc waiting, checked with the
// progress count.
bool Interrupted(uint32_t line) {
  if (line % kProgressLines) return false;
  if (StatusEnable) ShowMessageAt(kProgressColour, kScreenColumns - 7, "(%u) ", line + 1);
  return KeyPending(KEY_ESC);
}

// The window follows the match: far enough right for its end, left for
// its start, and centred on its line when that is not shown.
void Show(uint32_t column, uint32_t line, const char* pattern, uint16_t options) {
  size_t length = std::strlen(pattern);
  uint32_t left = View.leftColumn, top = View.topLine;
  if (column + length > left + kScreenColumnsForView) {
    left = static_cast<uint32_t>(column + length - kScreenColumnsForView);
  }
  if (column < left) left = column;
  if (line < top || line >= top + View.textRows) {
    top = line > View.textRows / 2u ? line - View.textRows / 2u : 0;
  }
  GotoPosition(static_cast<int>(left), static_cast<int>(top), static_cast<int>(column),
               static_cast<int>(line));
  LoadCurrentLine();
  BufferFlags &= ~BUF_MARK_ACTIVE;
  RedrawAll = RedrawMarks = 1;
  if (!StatusEnable) return;
  UpdateScreen();
  ShowSearching(pattern, options);
  int y = static_cast<int>(line - View.topLine) + 1;
  for (size_t i = 0; i < length; ++i) {
    int64_t x = static_cast<int64_t>(column + i) - View.leftColumn;
    if (x >= 0 && x < kScreenColumns) ScreenSetColour(kMatchColour, static_cast<int>(x), y);
  }
  ShowMessageAt(kProgressColour, kScreenColumns - 7, "(%u) ", line + 1);
}

}  // namespace

void SetWholeBufferRange(SearchRange& range) {
  range.startColumn = 0;
  range.startLine = 0;
  range.endColumn = kMaxLineLength;
  range.endLine = Arena.lastLine;
  range.text.clear();
  range.flags = 0;
}

int MatchAt(const TextChar* position, const TextChar* pattern, bool caseSensitive) {
  for (; *pattern; ++position, ++pattern) {
    TextChar t = *position, p = *pattern;
    if (!caseSensitive) {
      t = Fold(t);
      p = Fold(p);
    }
    if (t != p) return 1;
  }
  return 0;
}

bool FindText(const char* pattern, uint16_t options, const SearchRange& range) {
  if (!StoreCurrentLine()) return false;
  const bool up = options & SEARCH_UP;
  const bool caseSensitive = options & SEARCH_CASE;
  const TextLine wanted = TextOf(pattern);
  const size_t length = wanted.size();
  const uint32_t last = Arena.lastLine;
  TextLine text;

  // The first position: after the cursor going down (on it when
  // replacing, so that text just skipped or inserted counts, and on the
  // first search of a block), before it
  // going up; a cursor at the line's end (down) or in column 0 (up)
  // starts on the next line.
  int64_t line = View.cursorLine;
  long column;
  size_t n = GetLine(View.cursorLine, &text);
  if (!up) {
    column = View.cursorColumn + ((options & (SEARCH_REPLACE | SEARCH_AT_CURSOR)) ? 0 : 1);
    if (View.cursorColumn >= n) ++line, column = 0;
  } else if (View.cursorColumn == 0) {
    --line, column = static_cast<long>(kMaxLineLength);
  } else {
    column = std::min<long>(View.cursorColumn - 1, static_cast<long>(n));
  }
  const int64_t firstLine = line;
  ShowSearching(pattern, options);

  for (; line >= 0 && line <= last; line += up ? -1 : 1) {
    if (line < range.startLine || (!up && line > range.endLine)) break;
    if (Interrupted(static_cast<uint32_t>(line))) break;
    n = GetLine(static_cast<uint32_t>(line), &text);
    if (line != firstLine) column = up ? static_cast<long>(n) : 0;
    if (length > n) continue;
    // The starts that keep the whole match on the line and in the range.
    long highest = static_cast<long>(n - length);
    long lowest = line == range.startLine ? static_cast<long>(range.startColumn) : 0;
    if (line == range.endLine) {
      highest = std::min(highest, static_cast<long>(range.endColumn) - static_cast<long>(length));
    }
    long step = up ? -1 : 1;
    for (long p = up ? std::min(column, highest) : column; up ? p >= lowest : p <= highest;
         p += step) {
      if (MatchAt(text.c_str() + p, wanted.c_str(), caseSensitive) == 0) {
        Show(static_cast<uint32_t>(p), static_cast<uint32_t>(line), pattern, options);
        return true;
      }
    }
  }
  RedrawAll = 1;
  if (!(options & SEARCH_FILES)) UpdateScreen();
  return false;
}

bool FindInCursorLine(const char* pattern, uint16_t options, const SearchRange& range) {
  const bool up = options & SEARCH_UP;
  const uint32_t line = View.cursorLine;
  if (line < range.startLine || line > range.endLine || (up && View.cursorColumn == 0)) {
    return false;
  }
  const TextLine wanted = TextOf(pattern);
  const long length = static_cast<long>(wanted.size());
  // The line as it is stored: without its trailing blanks.
  const size_t end = LineBuffer.find_last_not_of(' ');
  const long n = end == TextLine::npos ? 0 : static_cast<long>(end) + 1;
  // The starts FindText takes on this line, from the same first one.
  long highest = n - length;
  long lowest = line == range.startLine ? static_cast<long>(range.startColumn) : 0;
  if (line == range.endLine) {
    highest = std::min(highest, static_cast<long>(range.endColumn) - length);
  }
  if (up) {
    highest = std::min(highest, std::min(static_cast<long>(View.cursorColumn) - 1, n));
  } else {
    lowest = View.cursorColumn;
  }
  for (long p = up ? highest : lowest; p >= lowest && p <= highest; p += up ? -1 : 1) {
    if (MatchAt(LineBuffer.c_str() + p, wanted.c_str(), options & SEARCH_CASE) == 0) {
      View.cursorColumn = static_cast<uint32_t>(p);
      return true;
    }
  }
  return false;
}
