#include "ui/text_entry.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/console/bios_keys.h"
#include "core/console/text_characters.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/palette.h"
#include "ui/toolkit.h"

namespace {

// Room for the longest 32-bit number, "-2147483648" (11 characters), and its terminator.
constexpr int kScratchSize = 12;
constexpr int kScratchMax = kScratchSize - 1;
// Shared by every number entry without a buffer of its own, nested dialogs
// included.
char scratch[kScratchSize];

// size counts the terminator; digits that do not fit are cut off.
void WriteNumber(char* buffer, int size, int32_t value) {
  std::snprintf(buffer, static_cast<size_t>(size), "%ld", static_cast<long>(value));
}

// Leading blanks and tabs, one sign, then digits up to the first other
// character; an empty text is 0. Values beyond 32 bits are clamped.
int32_t ParseNumber(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // Clamping at each digit keeps value from overflowing however long the text is. The limit is
    // one above the positive maximum so that -2147483648 can still be reached; "9999999999" ends
    // as 2147483647 after the check below.
    if (value > 0x80000000LL) value = 0x80000000LL;
  }
  if (negative) value = -value;
  if (value > 0x7FFFFFFF) value = 0x7FFFFFFF;
  return static_cast<int32_t>(value);
}

bool IsNumber(const Gadget* g) {
  return g->flags & G_INTEGER;
}

// The editing state of one handler run. Invariant: column == cursor - first.
class EntryRun {
 public:
  // x_ and y_ are screen cells, while dx and dy are kept to turn mouse positions back into gadget
  // coordinates. A width of at least 1 keeps the last column, width_ - 1, from going negative.
  EntryRun(Gadget* first, Gadget* g, int dx, int dy)
      : first_(first),
        g_(g),
        info_(static_cast<StringInfo*>(g->special)),
        dx_(dx),
        dy_(dy),
        x_(g->x + dx),
        y_(g->y + dy),
        width_(g->width > 0 ? g->width : 1) {}

  ConsoleEvent* Run();

 private:
  void Bind();
  void Draw(int colour);
  bool Insert(int ch);
  void InsertAt(int position, int ch);
  void RemoveAt(int position);
  void Advance();
  void Follow(ConsoleEvent* ev);
  bool Character(int ch);
  bool TypeCharacter(char32_t c);

  Gadget* first_;
  Gadget* g_;
  StringInfo* info_;
  int dx_, dy_, x_, y_, width_;
  char* buffer_ = nullptr;
  int max_ = 0;
  int end_ = 0, cursor_ = 0, first_shown_ = 0, column_ = 0;
  // True until the first event has been handled: a character inserted before that replaces the
  // whole old text.
  bool replace_ = true;
};

// The buffer must hold maxLength + 1 bytes, since a terminator is written at max_. An entry using
// scratch has its maxLength lowered for good to what scratch can hold.
void EntryRun::Bind() {
  buffer_ = info_->buffer;
  if (!buffer_) {
    buffer_ = scratch;
    if (info_->maxLength > kScratchMax) info_->maxLength = kScratchMax;
  }
  max_ = info_->maxLength > 0 ? info_->maxLength : 0;
  buffer_[max_] = '\0';
  end_ = static_cast<int>(std::strlen(buffer_));
}

void EntryRun::Draw(int colour) {
  int shown = end_ - first_shown_;
  if (shown > width_) shown = width_;
  DrawTextN(buffer_ + first_shown_, shown, colour, x_, y_, g_->attributes & GA_TEXT);
  int x = x_ + shown;
  if ((g_->attributes & GA_ENDBAR) && shown < width_) {
    ScreenPutChar(Toolkit.windowColour, 0xB3, x++, y_);
  }
  DrawRepeat(' ', x_ + width_ - x, Palette::TextGadget, x, y_);
}

// The caller makes sure that end_ < max_. The + 1 moves the terminator along with the tail.
void EntryRun::InsertAt(int position, int ch) {
  std::memmove(buffer_ + position + 1, buffer_ + position,
               static_cast<size_t>(end_ - position + 1));
  buffer_[position] = static_cast<char>(ch);
  ++end_;
}

// Needs position < end_; the bytes moved include the terminator. The callers adjust the cursor
// themselves.
void EntryRun::RemoveAt(int position) {
  std::memmove(buffer_ + position, buffer_ + position + 1, static_cast<size_t>(end_ - position));
  --end_;
}

// The cursor moves one right with the text; at the last column the view
// scrolls instead.
void EntryRun::Advance() {
  ++cursor_;
  // With width 5 and the cursor in column 4, the column stays 4 and first_shown_ grows by one,
  // which keeps the invariant.
  if (++column_ == width_) {
    column_ = width_ - 1;
    ++first_shown_;
  }
}

// False when the buffer is full: the character is refused.
bool EntryRun::Insert(int ch) {
  if (replace_) {
    buffer_[0] = '\0';
    end_ = cursor_ = first_shown_ = column_ = 0;
    Draw(Palette::TextGadget);
  }
  if (end_ >= max_) return false;
  InsertAt(cursor_, ch);
  Advance();
  return true;
}

// Tracks the mouse while the left button is held, without scrolling. The column is limited to the
// field and to the end of the text shown; cursor_ is set only after the release.
void EntryRun::Follow(ConsoleEvent* ev) {
  for (;;) {
    int column = ev->mouseColumn - x_;
    if (column > width_ - 1) column = width_ - 1;
    if (column > end_ - first_shown_) column = end_ - first_shown_;
    if (column < 0) column = 0;
    column_ = column;
    CursorSetPosition(x_ + column_, y_);
    if (!(ev->buttons & BUTTON_LEFT)) break;
    ev = EventPoll();
  }
  cursor_ = first_shown_ + column_;
}

// A code of the text shown (a character beyond code page 437), which only
// an entry of document text takes.
bool TextCode(const Gadget* g, int c) {
  return (g->attributes & GA_TEXT) && c > 0 && c < 0x20 &&
         TextCodeCharacter(static_cast<uint8_t>(c));
}

// A typed character 0x1C..0xFE; false when it is refused with a beep.
bool EntryRun::Character(int ch) {
  if (!IsNumber(g_)) return Insert(ch);
  if (ch == '+') {
    if (buffer_[0] == '-') {
      RemoveAt(0);
      if (first_shown_ > 0) {
        --first_shown_;
        --cursor_;
      } else if (cursor_ > 0) {
        --cursor_;
        --column_;
      }
    }
    return true;
  }
  if (ch == '-') {
    if (buffer_[0] != '-' && end_ < max_) {
      InsertAt(0, '-');
      Advance();
    }
    return true;
  }
  if (ch >= '0' && ch <= '9') return Insert(ch);
  return false;
}

// A typed character (kKeyCharacter): its code page 437 byte, the code the
// text gives it (which only an entry of document text takes), or its
// UTF-8 bytes where the text keeps UTF-8 as it stands. False when it is
// refused; a character goes in whole or not at all.
bool EntryRun::TypeCharacter(char32_t c) {
  KeyCode code = TypedCharacterKey(c);
  auto byte = static_cast<uint8_t>(code & 0xFF);
  std::string bytes;
  if (code != 0 && (byte >= 0x20 || TextCode(g_, byte))) {
    bytes.push_back(static_cast<char>(byte));
  } else if (code == 0 && TypedAsUtf8(c)) {
    AppendCharacterUtf8(bytes, c);
  }
  int room = max_ - (replace_ ? 0 : end_);
  if (bytes.empty() || static_cast<int>(bytes.size()) > room) return false;
  for (char b : bytes) {
    if (!Character(static_cast<uint8_t>(b))) return false;
    replace_ = false;
  }
  return true;
}

ConsoleEvent* EntryRun::Run() {
  Bind();
  if (IsNumber(g_)) {
    WriteNumber(buffer_, max_ + 1, info_->value);
    end_ = static_cast<int>(std::strlen(buffer_));
  }
  CursorSetShape(7, 8);
  CursorSetPosition(x_, y_);
  while (EventCurrent()->buttons & 7) EventPoll();
  Draw(Palette::TextGadgetActivated);

  ConsoleEvent* ev;
  for (;;) {
    CursorSetPosition(x_ + column_, y_);
    ev = EventGet();
    uint16_t key = ev->key;
    int ch = key & 0xFF;
    if (key == 0 && ev->paste) {
      // A paste types its first line; a tab is a blank there.
      for (uint32_t i = 0; i < ev->pasteLength; ++i) {
        int c = static_cast<uint8_t>(ev->paste[i]);
        if (c == '\r' || c == '\n') break;
        if (c == '\t') c = ' ';
        if ((c < 0x1C || c > 0xFE) && !TextCode(g_, c)) continue;
        if (!Character(c)) {
          ToolkitBeep();
          break;
        }
        replace_ = false;
      }
    } else if (key == 0) {
      if (ev->buttons & BUTTON_LEFT) {
        if (GadgetAt(first_, ev->mouseColumn - dx_, ev->mouseRow - dy_) != g_) break;
        Follow(ev);
      }
    } else if (key == KEY_ESC || key == KEY_BACK_TAB || key == KEY_TAB || key == KEY_RETURN ||
               key == KEY_UP || key == KEY_DOWN) {
      break;
    } else if (key == KEY_BACKSPACE) {
      if (cursor_ > 0) {
        --cursor_;
        if (column_ > 0)
          --column_;
        else
          --first_shown_;
        RemoveAt(cursor_);
      }
    } else if (key == KEY_DEL) {
      if (cursor_ < end_) RemoveAt(cursor_);
    } else if (key == KEY_LEFT) {
      if (column_ > 0) {
        --column_;
        --cursor_;
      } else if (first_shown_ > 0) {
        --first_shown_;
        --cursor_;
      }
    } else if (key == KEY_RIGHT) {
      if (cursor_ < end_) Advance();
    } else if (key == KEY_HOME) {
      cursor_ = first_shown_ = column_ = 0;
    } else if (key == KEY_END) {
      cursor_ = end_;
      column_ = end_ - first_shown_;
      if (column_ >= width_) {
        column_ = width_ - 1;
        first_shown_ = end_ - (width_ - 1);
      }
    } else if (key == kKeyCharacter) {
      if (!TypeCharacter(ev->character)) ToolkitBeep();
    } else if (key == KEY_F4) {
      DialogReport(first_, g_, dx_, dy_, HOOK_F4);
      Bind();
      cursor_ = first_shown_ = column_ = 0;
    } else if (key == ch && TextCode(g_, ch)) {
      // A character of the text's own (a code below 0x20) is typed as any.
      if (!Character(ch)) ToolkitBeep();
    } else if (ch < 0x1C || ch > 0xFE) {
      if (GadgetByHotKey(first_, key)) break;
      ToolkitBeep();
    } else if (!Character(ch)) {
      ToolkitBeep();
    }
    replace_ = false;
    Draw(Palette::TextGadget);
  }
  if (IsNumber(g_)) info_->value = ParseNumber(buffer_);
  CursorHide();
  return ev;
}

}  // namespace

void TextEntryWriteValue(Gadget* g) {
  auto* info = static_cast<StringInfo*>(g->special);
  if (!info || !info->buffer || info->maxLength < 0) return;
  WriteNumber(info->buffer, info->maxLength + 1, info->value);
}

void TextEntryDraw(Gadget* g, int dx, int dy) {
  int x = g->x + dx, y = g->y + dy;
  if (g->label) {
    DrawHotText(g->label->text, x + g->label->x, y + g->label->y, Toolkit.windowColour,
                Toolkit.hotColour);
    if (g->label->next) DrawTexts(g->label->next, x, y);
  }
  if (!(g->flags & G_NOFRAME)) {
    DrawFrame(x - 1, y - 1, g->width + 2, g->height + 2, 0, g->attributes & GA_CORNERS,
              Palette::TextGadget, 0, 0);
  }
  auto* info = static_cast<StringInfo*>(g->special);
  char local[kScratchSize] = "";
  const char* text = "";
  if (info && IsNumber(g)) {
    if (info->buffer) {
      TextEntryWriteValue(g);
      text = info->buffer;
    } else {
      WriteNumber(local, sizeof local, info->value);
      text = local;
    }
  } else if (info && info->buffer) {
    text = info->buffer;
  }
  DrawTextPadded(text, g->width, Palette::TextGadget, x, y, g->attributes & GA_TEXT);
  int length = static_cast<int>(std::strlen(text));
  if ((g->attributes & GA_ENDBAR) && length < g->width) {
    ScreenPutChar(Toolkit.windowColour, 0xB3, x + length, y);
  }
}

ConsoleEvent* TextEntryHandler(Gadget* first, Gadget* g, int dx, int dy) {
  // Without a StringInfo there is nothing to edit, so one event is read and returned.
  if (!g->special) {
    GadgetDraw(g, dx, dy, true);
    return EventGet();
  }
  return EntryRun(first, g, dx, dy).Run();
}
