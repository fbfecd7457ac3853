/*
 * Feeds pasted text through the editor's own insert and split operations, and scrolls the window
 * within the text. PasteText switches off wrapping, indenting, overwriting and display, lets
 * InsertRun work through the bytes, then restores the settings even after a refusal. Tabs go in as
 * blanks with their places noted, and become tabs only after the last line is stored, still inside
 * the same undo step.
 */
#include "editor/paste_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "editor/current_line.h"
#include "editor/insert_text.h"
#include "editor/split_line.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/text_codes.h"
#include "storage/undo.h"

namespace {

// A code of the text (a character beyond code page 437) is text too.
bool Ordinary(uint8_t c) {
  return (c >= 0x20 && c != 0x7F && c != 0xFF) || BufferCodes.Of(c);
}

}  // namespace

namespace {

// Where a paste put the blanks of a tab, to be made a tab again once the
// lines are stored.
struct PastedTab {
  uint32_t line;
  uint32_t column, width;
};

using PastedTabs = std::vector<PastedTab>;

bool InsertRun(const char* text, size_t n, PastedTabs& tabs) {
  for (size_t i = 0; i < n;) {
    auto c = static_cast<uint8_t>(text[i]);
    if (Ordinary(c)) {
      // A run of ordinary bytes goes in with one call, so a refusal drops the whole run, not just
      // its tail.
      size_t end = i;
      while (end < n && Ordinary(static_cast<uint8_t>(text[end]))) ++end;
      if (!InsertText(text + i, end - i)) return false;
      i = end;
      continue;
    }
    if (c == '\r' || c == '\n') {
      if (!SplitLine(0, 1)) return false;
      // CR LF counts as one line end, but LF CR splits twice.
      i += c == '\r' && i + 1 < n && text[i + 1] == '\n' ? 2 : 1;
      continue;
    }
    if (c == '\t') {
      static constexpr char kBlanks[kTabStop + 1] = "        ";
      // At column 10 this gives 8 - 2 = 6 blanks, up to column 16; at a stop it gives a full 8.
      size_t blanks = kTabStop - View.cursorColumn % kTabStop;
      // The place is noted before InsertText moves the cursor. Later text goes in behind it, so
      // the place stays right.
      PastedTab tab{View.cursorLine, View.cursorColumn, static_cast<uint32_t>(blanks)};
      if (!InsertText(kBlanks, blanks)) return false;
      tabs.push_back(tab);
    }
    ++i;  // other control bytes are not text
  }
  return true;
}

}  // namespace

bool PasteText(const char* text, size_t n) {
  uint16_t wrap = View.wrapColumn;
  uint16_t flags = BufferFlags;
  View.wrapColumn = 0;
  BufferFlags &= static_cast<uint16_t>(~(BUF_AUTO_INDENT | BUF_OVERWRITE));
  --DisplayEnable;
  UndoBeginCommand(View.cursorColumn);
  PastedTabs tabs;
  bool inserted = InsertRun(text, n, tabs);
  ++DisplayEnable;
  View.wrapColumn = wrap;
  uint16_t changed = BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY);
  uint16_t kept = flags & (BUF_AUTO_INDENT | BUF_OVERWRITE);
  BufferFlags = static_cast<uint16_t>(BufferFlags | changed | kept);
  StoreCurrentLine();
  // The tabs pasted go into the file as tabs.
  for (const PastedTab& tab : tabs) PutTabAt(tab.line, tab.column, tab.width);
  UndoEndCommand();
  RedrawAll = RedrawMarks = RedrawStatus = 1;
  return inserted;
}

void ScrollText(int lines) {
  int64_t rows = View.textRows;
  int64_t last = Arena.lastLine;
  int64_t top = std::clamp<int64_t>(static_cast<int64_t>(View.topLine) + lines, 0,
                                    std::max<int64_t>(0, last - rows + 1));
  if (top == View.topLine) return;
  int64_t line = std::clamp<int64_t>(View.cursorLine, top, std::min(last, top + rows - 1));
  if (GotoPosition(View.leftColumn, static_cast<int>(top), View.cursorColumn,
                   static_cast<int>(line))) {
    RedrawAll = 1;
  }
}
