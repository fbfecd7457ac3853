#include "editor/source_view.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/console/console.h"
#include "editor/editor_options.h"
#include "editor/source_colour.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "ui/palette.h"

namespace {

// The start state of every line from 0 to valid, as far as it is known.
struct States {
  uint8_t* start = nullptr;  // capacity entries
  uint32_t capacity = 0;
  uint32_t valid = 0;  // start[0..valid] hold
  SourceKind kind = SourceKind::PLAIN;
  uint16_t slot = 0xFFFF;
  // The rows shown last wait for the idle work from this line on.
  bool waiting = false;
  uint32_t waitingFor = 0;
} states;

// The prepared rows: the classes, text and end state of each row's line.
std::vector<std::vector<uint8_t>> rowClasses;
std::vector<TextLine> rowTexts;
// Rows whose text and classes are the cursor line's kept colours, not
// copies of them (cursorColours below).
std::vector<uint8_t> rowIsCursor;
std::vector<SourceState> rowEnds;
// Rows whose colours may differ from the last prepare's.
std::vector<uint8_t> rowTouched;
int preparedRows = 0;
uint32_t preparedTop = 0;
uint32_t preparedLast = 0;
uint8_t attributeOf[SC_BIB_FIELD + 1];
// The brace at the cursor and its partner: row and column, -1 for none.
int braceRow[2] = {-1, -1};
int64_t braceColumn[2] = {-1, -1};

bool Grow(uint32_t line) {
  if (line < states.capacity) return true;
  uint32_t capacity = states.capacity ? states.capacity : 4096;
  while (capacity <= line) capacity *= 2;
  auto* start = static_cast<uint8_t*>(std::realloc(states.start, capacity));
  if (!start) return false;
  states.start = start;
  states.capacity = capacity;
  return true;
}

// The cursor line's colours as they were last worked out, with the text
// they belong to: the same text is not coloured again, and a key typed into
// a long TeX line colours again only the part around it.
struct CursorColours {
  bool valid = false;
  uint32_t line = 0;
  uint16_t slot = 0;
  SourceKind kind = SourceKind::PLAIN;
  SourceState start = 0, end = 0;
  TextLine text;
  std::vector<uint8_t> classes;
  ColourMarks marks;
} cursorColours;

// From this length on a TeX line is coloured again only around a change.
constexpr size_t kRecolourFrom = 4 * kColourMarkSpacing;

// How many of the first (or, with fromEnd, the last) n characters a and b
// share, compared a block at a time.
size_t Shared(const TextChar* a, const TextChar* b, size_t n, bool fromEnd) {
  constexpr size_t kBlock = 256;
  size_t k = 0;
  while (k + kBlock <= n) {
    const TextChar* x = fromEnd ? a - k - kBlock : a + k;
    const TextChar* y = fromEnd ? b - k - kBlock : b + k;
    if (std::memcmp(x, y, kBlock * sizeof(TextChar)) != 0) break;
    k += kBlock;
  }
  while (k < n && (fromEnd ? a[-1 - static_cast<ptrdiff_t>(k)] == b[-1 - static_cast<ptrdiff_t>(k)]
                           : a[k] == b[k])) {
    ++k;
  }
  return k;
}

// The rows that show the kept colours get their own copies: they are
// about to be another line's.
void DetachCursorRows() {
  for (size_t row = 0; row < rowIsCursor.size(); ++row) {
    if (!rowIsCursor[row]) continue;
    rowIsCursor[row] = 0;
    rowTexts[row] = cursorColours.text;
    rowClasses[row] = cursorColours.classes;
  }
}

void ColourCursorLine(SourceState start) {
  CursorColours& memo = cursorColours;
  const TextLine& now = LineBuffer;
  bool same = memo.valid && memo.line == View.cursorLine && memo.slot == currentSlot &&
              memo.kind == states.kind && memo.start == start;
  if (same && memo.text == now) return;
  // Kept colours of another line: the rows that show them keep copies.
  if (memo.line != View.cursorLine || memo.slot != currentSlot || memo.kind != states.kind) {
    DetachCursorRows();
  }
  int length = static_cast<int>(now.size());
  // The colourers read LaTeX's ASCII syntax one byte a character.
  const NarrowLine narrow(now);
  if (same && states.kind == SourceKind::TEX && now.size() >= kRecolourFrom &&
      memo.text.size() >= kRecolourFrom) {
    size_t oldLength = memo.text.size();
    size_t most = std::min(oldLength, now.size());
    size_t head = Shared(memo.text.data(), now.data(), most, false);
    size_t tail = Shared(memo.text.data() + oldLength, now.data() + now.size(), most - head, true);
    memo.end = RecolourTexLine(narrow.c_str(), length, start, static_cast<int>(head),
                               static_cast<int>(tail), static_cast<int>(oldLength), memo.end,
                               &memo.classes, &memo.marks);
  } else {
    memo.classes.resize(now.size());
    if (states.kind == SourceKind::TEX) {
      memo.end =
          ColourTexLineMarked(narrow.c_str(), length, start, memo.classes.data(), &memo.marks);
    } else {
      memo.end = ColourSourceLine(states.kind, narrow.c_str(), length, start, memo.classes.data());
      memo.marks.clear();
    }
  }
  memo.text = now;
  memo.valid = true;
  memo.line = View.cursorLine;
  memo.slot = currentSlot;
  memo.kind = states.kind;
  memo.start = start;
}

// Classes for the line's characters (the cells after its end are text);
// text gets the line as drawn, the cursor line from LineBuffer.
SourceState ColourLine(uint32_t line, SourceState start, TextLine* text,
                       std::vector<uint8_t>* classes) {
  if (line != View.cursorLine) {
    GetLine(line, text);
    classes->resize(text->size());
    return ColourSourceLine(states.kind, NarrowLine(*text).c_str(), static_cast<int>(text->size()),
                            start, classes->data());
  }
  *text = LineBuffer;
  ColourCursorLine(start);
  *classes = cursorColours.classes;
  return cursorColours.end;
}

// Brings the kept states up to date with the buffer: the lines changed,
// the cursor line typed into, another file. True when lines of the
// arena changed or the file is another one.
bool Revalidate(SourceKind kind) {
  uint32_t changed = ArenaTakeChangedLine();
  if (kind != states.kind || currentSlot != states.slot) {
    states.kind = kind;
    states.slot = currentSlot;
    changed = 0;
  }
  bool moved = changed != kNoChangedLine;
  if (changed < states.valid) states.valid = changed;
  if (states.valid > Arena.lastLine) states.valid = Arena.lastLine;
  // The lines after the cursor line were worked out from LineBuffer as it
  // was then.
  uint32_t cursor = View.cursorLine;
  if (states.valid > cursor) {
    ColourCursorLine(states.start[cursor]);
    if (cursorColours.end != states.start[cursor + 1]) states.valid = cursor;
  }
  return moved;
}

// Works out start states up to line, at most budget lines; true when the
// state of line is known.
bool Advance(uint32_t line, uint32_t budget) {
  if (!Grow(line)) return false;
  if (states.valid == 0) states.start[0] = 0;
  TextLine text;
  std::vector<uint8_t> classes;
  for (; states.valid < line && budget > 0; --budget) {
    uint32_t from = states.valid;
    states.start[from + 1] = ColourLine(from, states.start[from], &text, &classes);
    states.valid = from + 1;
  }
  return states.valid >= line;
}

SourceKind BufferKind() {
  if (EditorOptions() & OPT_PLAIN_SOURCE) return SourceKind::PLAIN;
  return SourceKindOf(BufferFullName());
}

const std::vector<uint8_t>& Row(int row) {
  if (rowIsCursor[static_cast<size_t>(row)]) return cursorColours.classes;
  return rowClasses[static_cast<size_t>(row)];
}

const TextLine& Text(int row) {
  if (rowIsCursor[static_cast<size_t>(row)]) return cursorColours.text;
  return rowTexts[static_cast<size_t>(row)];
}

// Colours rows from..rows-1 of the screen whose top line is topLine, the
// first from state; with untilSame it stops after a row that ends as it
// did before (the rows below it are unchanged).
void ColourRows(uint32_t topLine, int from, int rows, SourceState state, bool untilSame) {
  for (int row = from; row < rows; ++row) {
    uint32_t line = topLine + static_cast<uint32_t>(row);
    if (line > Arena.lastLine) break;
    size_t r = static_cast<size_t>(row);
    if (line == View.cursorLine) {
      ColourCursorLine(state);
      state = cursorColours.end;
      rowIsCursor[r] = 1;
    } else {
      rowIsCursor[r] = 0;
      state = ColourLine(line, state, &rowTexts[r], &rowClasses[r]);
    }
    rowTouched[static_cast<size_t>(row)] = 1;
    bool same = rowEnds[static_cast<size_t>(row)] == state;
    rowEnds[static_cast<size_t>(row)] = state;
    // The state of the next line is kept when the lines before it are.
    if (states.valid == line && Grow(line + 1)) {
      states.start[line + 1] = state;
      states.valid = line + 1;
    }
    if (untilSame && same) break;
  }
}

bool LiveBrace(int row, int64_t column, char* ch) {
  if (column < 0 || static_cast<size_t>(column) >= Row(row).size()) return false;
  if (!(Row(row)[column] & SC_LIVE_BRACE)) return false;
  *ch = Text(row)[column];
  return *ch == '{' || *ch == '}';
}

// The brace under the cursor (or just before it) and the one matching it
// among the rows shown.
void MatchBrace() {
  braceRow[0] = braceRow[1] = -1;
  int row = static_cast<int>(View.cursorLine) - static_cast<int>(preparedTop);
  if (row < 0 || row >= preparedRows) return;
  int64_t column = View.cursorColumn;
  char ch = 0;
  if (!LiveBrace(row, column, &ch)) {
    --column;
    if (!LiveBrace(row, column, &ch)) return;
  }
  int step = ch == '{' ? 1 : -1;
  int depth = 0;
  int r = row;
  int64_t c = column;
  for (;;) {
    char here = 0;
    if (LiveBrace(r, c, &here)) {
      depth += (here == '{') == (step == 1) ? 1 : -1;
      if (depth == 0) break;
    }
    c += step;
    if (c < 0 || c >= static_cast<int64_t>(Row(r).size())) {
      r += step;
      if (r < 0 || r >= preparedRows) return;
      c = step == 1 ? 0 : static_cast<int64_t>(Row(r).size()) - 1;
    }
  }
  braceRow[0] = row;
  braceColumn[0] = column;
  braceRow[1] = r;
  braceColumn[1] = c;
}

}  // namespace

bool PrepareSourceRows(uint32_t topLine, int rows) {
  SourceKind kind = BufferKind();
  bool moved = Revalidate(kind);
  // After a key typed into the cursor line only that line and the rows its
  // new end state reaches are coloured again.
  bool reuse =
      !moved && preparedRows == rows && preparedTop == topLine && preparedLast == Arena.lastLine;
  preparedRows = 0;
  states.waiting = false;
  if (kind == SourceKind::PLAIN || rows <= 0 || topLine > Arena.lastLine) return false;
  if (!Advance(topLine, kSourceLinesPerStep)) {
    states.waiting = states.capacity > topLine;
    states.waitingFor = topLine;
    if (states.waiting) EventWakeWithin(0);
    return false;
  }
  int cursorRow = static_cast<int>(View.cursorLine - topLine);
  if (reuse) {
    rowTouched.assign(static_cast<size_t>(rows), 0);
    for (int r : braceRow) {
      if (r >= 0 && r < rows) rowTouched[static_cast<size_t>(r)] = 1;
    }
  }
  if (reuse && View.cursorLine >= topLine && cursorRow < rows) {
    SourceState start =
        cursorRow == 0 ? states.start[topLine] : rowEnds[static_cast<size_t>(cursorRow - 1)];
    ColourRows(topLine, cursorRow, rows, start, true);
  } else if (!reuse) {
    rowClasses.assign(static_cast<size_t>(rows), {});
    rowTexts.assign(static_cast<size_t>(rows), {});
    rowIsCursor.assign(static_cast<size_t>(rows), 0);
    rowEnds.assign(static_cast<size_t>(rows), 0);
    rowTouched.assign(static_cast<size_t>(rows), 1);
    ColourRows(topLine, 0, rows, states.start[topLine], false);
  }
  preparedRows = rows;
  preparedTop = topLine;
  preparedLast = Arena.lastLine;
  static const int kElement[] = {
      Palette::Text,         Palette::TexComment,     Palette::TexCommand,
      Palette::TexMath,      Palette::TexEnvironment, Palette::TexBrace,
      Palette::BibEntryType, Palette::BibKey,         Palette::BibField,
  };
  for (int c = 0; c <= SC_BIB_FIELD; ++c) attributeOf[c] = ScreenAttribute(kElement[c]);
  MatchBrace();
  for (int r : braceRow) {
    if (r >= 0 && r < rows) rowTouched[static_cast<size_t>(r)] = 1;
  }
  return true;
}

bool SourceRowTouched(int row) {
  return row < 0 || row >= preparedRows || rowTouched[static_cast<size_t>(row)];
}

uint8_t SourceAttribute(int row, int64_t column) {
  if (row < 0 || row >= preparedRows || column < 0 ||
      static_cast<size_t>(column) >= Row(row).size()) {
    return attributeOf[SC_TEXT];
  }
  for (int i = 0; i < 2; ++i) {
    if (braceRow[i] == row && braceColumn[i] == column)
      return ScreenAttribute(Palette::TexBraceMatch);
  }
  return attributeOf[Row(row)[column] & SC_CLASS_MASK];
}

bool SourceColourWhenIdle() {
  if (!states.waiting) return false;
  Revalidate(BufferKind());
  if (states.kind == SourceKind::PLAIN) {
    states.waiting = false;
    return false;
  }
  uint32_t target = states.waitingFor > Arena.lastLine ? Arena.lastLine : states.waitingFor;
  if (!Advance(target, kSourceLinesPerStep)) {
    EventWakeWithin(0);  // the next step as soon as no key waits
    return false;
  }
  states.waiting = false;
  return true;
}

uint32_t SourceLinesKnown() {
  return states.capacity ? states.valid + 1 : 0;
}

void ForgetSourceStates() {
  cursorColours = CursorColours{};
  std::free(states.start);
  states = States{};
  rowClasses.clear();
  rowTexts.clear();
  rowIsCursor.clear();
  preparedRows = 0;
  preparedTop = preparedLast = 0;
}
