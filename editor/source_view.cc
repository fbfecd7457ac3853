#include "editor/source_view.h"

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

constexpr int kRowBytes = kLineColumns + 1;

// The start state of every line from 0 to valid, as far as it is known.
struct States {
  uint8_t* start = nullptr;  // capacity entries
  uint32_t capacity = 0;
  uint32_t valid = 0;        // start[0..valid] hold
  SourceKind kind = SourceKind::PLAIN;
  uint16_t slot = 0xFFFF;
  // The rows shown last wait for the idle work from this line on.
  bool waiting = false;
  uint32_t waitingFor = 0;
} states;

// The prepared rows: the classes of each row's line.
std::vector<uint8_t> rowClasses;
int preparedRows = 0;
uint32_t preparedTop = 0;
uint8_t attributeOf[SC_BIB_FIELD + 1];
// The brace at the cursor and its partner: row and column, -1 for none.
int braceRow[2] = {-1, -1}, braceColumn[2] = {-1, -1};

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

// The line's text as drawn: the cursor line from LineBuffer.
int LineText(uint32_t line, char* out) {
  if (line == View.cursorLine) {
    std::strncpy(out, LineBuffer, kLineColumns);
    out[kLineColumns] = '\0';
    return static_cast<int>(std::strlen(out));
  }
  return GetLine(line, out);
}

SourceState ColourLine(uint32_t line, SourceState start, char* text, uint8_t* classes) {
  int length = LineText(line, text);
  return ColourSourceLine(states.kind, text, length, start, classes);
}

// Brings the kept states up to date with the buffer: the lines changed,
// the cursor line typed into, another file.
void Revalidate(SourceKind kind) {
  uint32_t changed = ArenaTakeChangedLine();
  if (kind != states.kind || currentSlot != states.slot) {
    states.kind = kind;
    states.slot = currentSlot;
    changed = 0;
  }
  if (changed < states.valid) states.valid = changed;
  if (states.valid > Arena.lastLine) states.valid = Arena.lastLine;
  // The lines after the cursor line were worked out from LineBuffer as it
  // was then.
  uint32_t cursor = View.cursorLine;
  if (states.valid > cursor) {
    char text[kRowBytes];
    uint8_t classes[kRowBytes];
    if (ColourLine(cursor, states.start[cursor], text, classes) != states.start[cursor + 1]) {
      states.valid = cursor;
    }
  }
}

// Works out start states up to line, at most budget lines; true when the
// state of line is known.
bool Advance(uint32_t line, uint32_t budget) {
  if (!Grow(line)) return false;
  if (states.valid == 0) states.start[0] = 0;
  char text[kRowBytes];
  uint8_t classes[kRowBytes];
  for (; states.valid < line && budget > 0; --budget) {
    uint32_t from = states.valid;
    states.start[from + 1] = ColourLine(from, states.start[from], text, classes);
    states.valid = from + 1;
  }
  return states.valid >= line;
}

SourceKind BufferKind() {
  if (EditorOptions() & OPT_PLAIN_SOURCE) return SourceKind::PLAIN;
  return SourceKindOf(BufferFullName());
}

uint8_t* Row(int row) {
  return rowClasses.data() + static_cast<size_t>(row) * kRowBytes;
}

bool LiveBrace(int row, int column, char* ch, const std::vector<char>& texts) {
  if (column < 0 || column >= kLineColumns) return false;
  if (!(Row(row)[column] & SC_LIVE_BRACE)) return false;
  *ch = texts[static_cast<size_t>(row) * kRowBytes + column];
  return *ch == '{' || *ch == '}';
}

// The brace under the cursor (or just before it) and the one matching it
// among the rows shown.
void MatchBrace(const std::vector<char>& texts) {
  braceRow[0] = braceRow[1] = -1;
  int row = static_cast<int>(View.cursorLine) - static_cast<int>(preparedTop);
  if (row < 0 || row >= preparedRows) return;
  int column = View.cursorColumn;
  char ch = 0;
  if (!LiveBrace(row, column, &ch, texts)) {
    --column;
    if (!LiveBrace(row, column, &ch, texts)) return;
  }
  int step = ch == '{' ? 1 : -1;
  int depth = 0;
  int r = row, c = column;
  for (;;) {
    char here = 0;
    if (LiveBrace(r, c, &here, texts)) {
      depth += (here == '{') == (step == 1) ? 1 : -1;
      if (depth == 0) break;
    }
    c += step;
    if (c < 0 || c >= kLineColumns) {
      r += step;
      if (r < 0 || r >= preparedRows) return;
      c = step == 1 ? 0 : kLineColumns - 1;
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
  Revalidate(kind);
  preparedRows = 0;
  states.waiting = false;
  if (kind == SourceKind::PLAIN || rows <= 0 || topLine > Arena.lastLine) return false;
  if (!Advance(topLine, kSourceLinesPerStep)) {
    states.waiting = states.capacity > topLine;
    states.waitingFor = topLine;
    if (states.waiting) EventWakeWithin(0);
    return false;
  }
  rowClasses.assign(static_cast<size_t>(rows) * kRowBytes, SC_TEXT);
  std::vector<char> texts(static_cast<size_t>(rows) * kRowBytes, '\0');
  SourceState state = states.start[topLine];
  for (int row = 0; row < rows; ++row) {
    uint32_t line = topLine + static_cast<uint32_t>(row);
    if (line > Arena.lastLine) break;
    state = ColourLine(line, state, texts.data() + static_cast<size_t>(row) * kRowBytes, Row(row));
    // The state of the next line is kept when the lines before it are.
    if (states.valid == line && Grow(line + 1)) {
      states.start[line + 1] = state;
      states.valid = line + 1;
    }
  }
  preparedRows = rows;
  preparedTop = topLine;
  static const int kElement[] = {
      Palette::Text,           Palette::TexComment, Palette::TexCommand,
      Palette::TexMath,        Palette::TexEnvironment, Palette::TexBrace,
      Palette::BibEntryType,   Palette::BibKey,     Palette::BibField,
  };
  for (int c = 0; c <= SC_BIB_FIELD; ++c) attributeOf[c] = ScreenAttribute(kElement[c]);
  MatchBrace(texts);
  return true;
}

uint8_t SourceAttribute(int row, int column) {
  if (row < 0 || row >= preparedRows || column < 0 || column >= kLineColumns) {
    return attributeOf[SC_TEXT];
  }
  for (int i = 0; i < 2; ++i) {
    if (braceRow[i] == row && braceColumn[i] == column) return ScreenAttribute(Palette::TexBraceMatch);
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

void ForgetSourceStates() {
  std::free(states.start);
  states = States{};
  rowClasses.clear();
  preparedRows = 0;
}
