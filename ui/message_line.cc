/*
 * Writes the bottom screen row, either as a whole padded line that records its kind or as a piece
 * at a given column that leaves the kind alone. While DisplayEnable is not positive nothing is
 * drawn and the writers return 0. A piece that runs past the right edge is cut there, but the
 * length returned is the uncut one.
 */
#include "ui/message_line.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/console/console.h"
#include "ui/display_enable.h"
#include "ui/draw.h"

uint16_t MessageKind = MSG_KIND_STATUS;
uint16_t StatusEnable = 1;

namespace {

// Palette indices equal to Palette::Status and Palette::StatusError; they must follow any change
// to that enum.
constexpr int kStatusColour = 34;
constexpr int kStatusErrorColour = 36;

int ScreenRows() {
  const ScreenInfo* info = ScreenGetInfo();
  return info ? info->rows : 25;
}

}  // namespace

int MessageLineRow() { return ScreenRows() - 1; }

int ShowMessage(int kind, const char* format, ...) {
  MessageKind = static_cast<uint16_t>(kind);
  if (DisplayEnable <= 0) return 0;
  char text[88];
  va_list arguments;
  va_start(arguments, format);
  int length = std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  if (length < 0) length = 0;
  // vsnprintf returns the untruncated length, so this clamp keeps the copy inside both line and
  // text.
  if (length > kScreenColumns) length = kScreenColumns;
  char line[kScreenColumns + 1];
  std::memset(line, ' ', kScreenColumns);
  std::memcpy(line, text, static_cast<size_t>(length));
  line[kScreenColumns] = '\0';
  int colour = (kind == MSG_KIND_ERROR || kind == MSG_KIND_TEX) ? kStatusErrorColour : kStatusColour;
  MouseHide();
  ScreenPutString(colour, line, 0, MessageLineRow());
  MouseShow();
  return length;
}

int ShowMessageAt(int colour, int column, const char* format, ...) {
  if (DisplayEnable <= 0) return 0;
  char text[250];
  va_list arguments;
  va_start(arguments, format);
  int length = std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  if (length < 0) return 0;
  int room = kScreenColumns - column;
  if (room <= 0) return 0;
  if (length > room) text[room] = '\0';
  MouseHide();
  ScreenPutString(colour, text, column, MessageLineRow());
  MouseShow();
  return length;
}

int ShowDocumentTextAt(int colour, int column, const char* text) {
  if (DisplayEnable <= 0) return 0;
  int length = static_cast<int>(std::strlen(text));
  int room = kScreenColumns - column;
  if (room <= 0) return 0;
  MouseHide();
  DrawTextN(text, room, colour, column, MessageLineRow(), true);
  MouseShow();
  return length;
}

int ShowProgressCount(int colour, int column, uint32_t count) {
  if (DisplayEnable <= 0) return 0;
  char digits[10];
  int n = 0;
  // Digits come out lowest first, 120 as 0, 2, 1, and are read back in reverse; do-while gives 0
  // its one digit.
  do {
    digits[n++] = static_cast<char>('0' + count % 10);
    count /= 10;
  } while (count);
  // At most 10 digits, 4 other characters and the terminator: 15 bytes.
  char text[16];
  int length = 0;
  text[length++] = ' ';
  text[length++] = '(';
  while (n) text[length++] = digits[--n];
  text[length++] = ')';
  text[length++] = ' ';
  int room = kScreenColumns - column;
  if (room <= 0) return 0;
  text[length < room ? length : room] = '\0';
  MouseHide();
  ScreenPutString(colour, text, column, MessageLineRow());
  MouseShow();
  return length;
}

// Passing text through "%s" keeps a percent sign in it literal.
int MessageLinePrompt(int, const char* text) { return ShowMessage(MSG_KIND_INFO, "%s", text); }
