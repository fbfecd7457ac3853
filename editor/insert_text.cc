#include "editor/insert_text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "editor/current_line.h"
#include "editor/edit_rules.h"
#include "editor/goto_position.h"
#include "editor/region.h"
#include "editor/typed_characters.h"
#include "editor/view.h"
#include "editor/word_wrap.h"
#include "storage/buffer.h"
#include "storage/encoding.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/text_codes.h"
#include "ui/toolkit.h"

namespace {

// Puts the cursor n columns further and scrolls the window when it leaves.
void Advance(size_t n) {
  View.cursorColumn = static_cast<uint16_t>(View.cursorColumn + n);
  if (View.cursorColumn >= View.leftColumn + kScreenColumnsForView) {
    View.leftColumn = static_cast<uint16_t>(View.leftColumn + n);
    RedrawAll = 1;
  }
}

// Blanks from the end of the line up to column p (typing in virtual space).
void PadTo(size_t p) {
  size_t e = std::strlen(LineBuffer);
  if (p <= e) return;
  std::memset(LineBuffer + e, ' ', p - e);
  LineBuffer[p] = '\0';
}

bool Overwrite(const char* text, size_t n) {
  if (View.cursorColumn + n >= kLineColumns) {
    ReportLineTooLong(View.cursorLine);
    RedrawAll = 1;
    return false;
  }
  size_t p = View.cursorColumn;
  Advance(n);
  PadTo(p);
  size_t e = std::strlen(LineBuffer);
  std::memcpy(LineBuffer + p, text, n);
  if (p + n >= e) LineBuffer[p + n] = '\0';
  BufferFlags |= BUF_LINE_DIRTY;
  RedrawLine = 1;
  return true;
}

}  // namespace

bool InsertText(const char* text, size_t n) {
  if (!EditAllowed()) return false;
  bool replaced = BufferFlags & BUF_MARK_ACTIVE;
  if (replaced && !DeleteRegion()) return false;
  if (BufferFlags & BUF_OVERWRITE) {
    bool result = Overwrite(text, n);
    if (replaced) StoreCurrentLine();
    return result;
  }
  size_t e = std::strlen(LineBuffer);
  if (std::max<size_t>(e, View.cursorColumn) + n > kMaxLineLength) {
    ReportLineTooLong(View.cursorLine);
    RedrawAll = 1;
    return false;
  }
  --DisplayEnable;
  BufferFlags |= BUF_LINE_DIRTY;
  if (View.markLine == View.cursorLine && View.cursorColumn <= View.markColumn) {
    View.markColumn = static_cast<uint16_t>(std::min<size_t>(View.markColumn + n, kMaxLineLength));
    RedrawMarks = 1;
  }
  size_t p = View.cursorColumn;
  Advance(n);
  PadTo(p);
  e = std::strlen(LineBuffer);
  std::memmove(LineBuffer + p + n, LineBuffer + p, e - p + 1);
  std::memcpy(LineBuffer + p, text, n);
  bool result = true;
  if (View.wrapColumn != 0 && View.cursorColumn > View.wrapColumn) result = WrapAfterInsert();
  if (replaced && !StoreCurrentLine()) result = false;
  ++DisplayEnable;
  RedrawLine = 1;
  return result;
}

bool InsertString(const char* text) {
  return InsertText(text, std::strlen(text));
}

namespace {

// Whether line is one piece of a line longer than 249 characters.
bool InLongLine(uint32_t line) {
  return LineJoined(line) || (line > 0 && LineJoined(line - 1));
}

// Typing into a full piece of a long line: the text goes in at the cursor
// and the end of the piece moves on to the start of the next piece (a new
// one when that has no room), so that the file's line simply grows. A
// piece never ends in a blank: a stored line drops its trailing blanks,
// and the file would lose them where the pieces meet. Other lines keep the
// limit of 249 characters.
bool OverflowIntoNextPiece(const char* text, size_t n) {
  if (!EditAllowed()) return false;
  uint32_t line = View.cursorLine;
  size_t cursor = View.cursorColumn;
  std::string joined = LineBuffer;
  if (joined.size() < cursor) joined.resize(cursor, ' ');
  joined.insert(cursor, text, n);
  size_t cut = kMaxLineLength;
  while (cut > 0 && joined[cut - 1] == ' ') --cut;
  std::string tail = joined.substr(cut);
  if (cut == 0 || tail.size() > static_cast<size_t>(kMaxLineLength)) {
    ReportLineTooLong(static_cast<int>(line));
    return false;
  }
  bool continues = LineJoined(line);
  if (!PutLineJoined(joined.c_str(), line, cut, true)) return false;
  char next[kLineBufferSize];
  size_t nextLength = continues ? GetLine(line + 1, next) : 0;
  bool stored;
  if (continues && nextLength + tail.size() <= static_cast<size_t>(kMaxLineLength)) {
    tail.append(next, nextLength);
    stored = PutLineJoined(tail.c_str(), line + 1, tail.size(), LineJoined(line + 1));
  } else {
    stored = InsertLine(line + 1) && PutLineJoined(tail.c_str(), line + 1, tail.size(), continues);
  }
  size_t after = cursor + n;
  if (after <= cut) {
    View.cursorColumn = static_cast<decltype(View.cursorColumn)>(after);
  } else {
    View.cursorLine = line + 1;
    View.cursorColumn = static_cast<decltype(View.cursorColumn)>(after - cut);
  }
  LoadCurrentLine();
  GotoPosition(View.leftColumn, View.topLine, View.cursorColumn, View.cursorLine);
  RedrawAll = RedrawMarks = 1;
  return stored;
}

bool InsertTyped(const char* text, size_t n) {
  size_t used = std::max<size_t>(std::strlen(LineBuffer), View.cursorColumn);
  if ((BufferFlags & (BUF_OVERWRITE | BUF_MARK_ACTIVE)) ||
      used + n <= static_cast<size_t>(kMaxLineLength) || !InLongLine(View.cursorLine)) {
    return InsertText(text, n);
  }
  return OverflowIntoNextPiece(text, n);
}

}  // namespace

int InsertCharacter(KeyCode key, int) {
  if (key == kKeyCharacter) {
    // The text cannot hold every character yet: it takes the bytes that
    // stand for this one, or refuses it with the beep.
    std::string bytes;
    if (!TypedCharacterBytes(EventCurrent()->character, &bytes)) {
      ToolkitBeep();
      return 0;
    }
    return InsertTyped(bytes.data(), bytes.size());
  }
  char c = static_cast<char>(key & 0xFF);
  // A control byte typed as itself (Alt and the keypad) that is no code is
  // one the text holds: it never becomes a code later.
  if ((BufferFormat & FORMAT_UTF8) && key < kTextCodeBytes) {
    HoldByte(BufferCodes, static_cast<uint8_t>(key));
  }
  // A file kept byte for byte that is UTF-8 takes the character's UTF-8
  // bytes, so that it stays UTF-8.
  if ((BufferFormat & FORMAT_UTF8_BYTES) && (key & 0x80)) {
    uint8_t bytes[3];
    int n = EncodeCp437Char(static_cast<uint8_t>(c), bytes);
    return InsertTyped(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
  }
  return InsertTyped(&c, 1);
}
