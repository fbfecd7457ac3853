#include "ui/draw.h"

#include <cstdint>
#include <cstring>

#include "core/console/console.h"

void DrawRepeat(int ch, int count, int colour, int x, int y) {
  for (int i = 0; i < count; ++i) ScreenPutChar(colour, static_cast<uint8_t>(ch), x + i, y);
}

void DrawTextN(const char* text, int max, int colour, int x, int y) {
  for (int i = 0; i < max && text[i]; ++i) {
    ScreenPutChar(colour, static_cast<uint8_t>(text[i]), x + i, y);
  }
}

void DrawTextPadded(const char* text, int width, int colour, int x, int y) {
  int i = 0;
  for (; i < width && text[i]; ++i) ScreenPutChar(colour, static_cast<uint8_t>(text[i]), x + i, y);
  for (; i < width; ++i) ScreenPutChar(colour, ' ', x + i, y);
}

int DrawHotText(const char* text, int x, int y, int colour, int hotColour) {
  int length = static_cast<int>(std::strlen(text));
  const char* amp = std::strchr(text, '&');
  if (!amp) {
    DrawTextN(text, length, colour, x, y);
    return length;
  }
  int before = static_cast<int>(amp - text);
  DrawTextPadded(text, before, colour, x, y);
  // A trailing '&' has no letter after it: nothing more to write.
  if (amp[1]) {
    ScreenPutChar(hotColour, static_cast<uint8_t>(amp[1]), x + before, y);
    DrawTextN(amp + 2, length, colour, x + before + 1, y);
  }
  return length - 1;
}

void ClearScreen() {
  const ScreenInfo* info = ScreenGetInfo();
  if (!info) return;
  for (int y = 0; y < info->rows; ++y) {
    for (int x = 0; x < kScreenColumns; ++x) ScreenPutCell(0x2820, x, y);
  }
}
