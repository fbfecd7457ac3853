/*
 * Draws strings cell by cell from a given column, with no clipping to the screen here.
 */
#include "ui/draw.h"

#include <cstdint>
#include <cstring>

#include "core/console/console.h"
#include "core/console/text_characters.h"

void DrawRepeat(int ch, int count, int colour, int x, int y) {
  for (int i = 0; i < count; ++i) ScreenPutChar(colour, static_cast<uint8_t>(ch), x + i, y);
}

namespace {

void PutTextByte(int colour, char byte, int x, int y, bool codes) {
  auto b = static_cast<uint8_t>(byte);
  // With codes set, a byte may stand for another character; 0 means it has none and is drawn as it
  // is.
  char32_t c = codes ? TextCodeCharacter(b) : 0;
  if (c)
    ScreenPutCharacter(colour, c, x, y);
  else
    ScreenPutChar(colour, b, x, y);
}

}  // namespace

void DrawTextN(const char* text, int max, int colour, int x, int y, bool codes) {
  for (int i = 0; i < max && text[i]; ++i) PutTextByte(colour, text[i], x + i, y, codes);
}

// Fills up to width with blanks, so a shorter text wipes out what a longer one left.
void DrawTextPadded(const char* text, int width, int colour, int x, int y, bool codes) {
  int i = 0;
  for (; i < width && text[i]; ++i) PutTextByte(colour, text[i], x + i, y, codes);
  for (; i < width; ++i) ScreenPutChar(colour, ' ', x + i, y);
}

// Returns the columns used, not the string length: "&File" draws four and returns 4.
int DrawHotText(const char* text, int x, int y, int colour, int hotColour) {
  // "&&" shows one '&'; the first other '&' is left out and the character
  // after it is the hot letter.
  int column = 0;
  // Only one letter can be hot; a later single '&' is drawn as itself.
  bool hotSeen = false;
  for (const char* p = text; *p; ++p) {
    if (*p == '&' && p[1] == '&') {
      ScreenPutChar(colour, '&', x + column++, y);
      ++p;
    } else if (*p == '&' && !hotSeen) {
      hotSeen = true;
      if (!p[1]) break;  // a trailing '&' has no letter after it
      ScreenPutChar(hotColour, static_cast<uint8_t>(*++p), x + column++, y);
    } else {
      ScreenPutChar(colour, static_cast<uint8_t>(*p), x + column++, y);
    }
  }
  return column;
}
