#include "editor/insert_text.h"

#include <algorithm>
#include <cstring>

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
  View.cursorColumn = static_cast<uint32_t>(View.cursorColumn + n);
  if (View.cursorColumn >= View.leftColumn + kScreenColumnsForView) {
    View.leftColumn = static_cast<uint32_t>(View.leftColumn + n);
    RedrawAll = 1;
  }
}

// Blanks from the end of the line up to column p (typing in virtual space).
void PadTo(size_t p) {
  if (p > LineBuffer.size()) LineBuffer.resize(p, ' ');
}

// Whether the cursor line may grow to length characters; "Line too long"
// when not.
bool RoomFor(size_t length) {
  if (LineLengthAllowed(length)) return true;
  ReportLineTooLong(View.cursorLine);
  return false;
}

bool Overwrite(const char* text, size_t n) {
  if (!RoomFor(View.cursorColumn + n)) return false;
  size_t p = View.cursorColumn;
  Advance(n);
  PadTo(p);
  LineBuffer.replace(p, std::min(n, LineBuffer.size() - p), text, n);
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
  if (!RoomFor(std::max<size_t>(LineBuffer.size(), View.cursorColumn) + n)) return false;
  --DisplayEnable;
  BufferFlags |= BUF_LINE_DIRTY;
  if (View.markLine == View.cursorLine && View.cursorColumn <= View.markColumn) {
    View.markColumn = static_cast<uint32_t>(View.markColumn + n);
    RedrawMarks = 1;
  }
  size_t p = View.cursorColumn;
  Advance(n);
  PadTo(p);
  LineBuffer.insert(p, text, n);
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

int InsertCharacter(KeyCode key, int) {
  if (key == kKeyCharacter) {
    // The text cannot hold every character yet: it takes the bytes that
    // stand for this one, or refuses it with the beep.
    std::string bytes;
    if (!TypedCharacterBytes(EventCurrent()->character, &bytes)) {
      ToolkitBeep();
      return 0;
    }
    return InsertText(bytes.data(), bytes.size());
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
    return InsertText(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
  }
  return InsertText(&c, 1);
}
