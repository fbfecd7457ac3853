#include "ui/hot_key.h"

#include <cstring>

namespace {

// Scan codes 0x10-0x32 (the letter rows) and 0x78-0x83 (Alt with the digit
// row); blanks stand for keys without a letter.
constexpr char kLetterRows[] = "qwertyuiop    asdfghjkl     zxcvbnm";
constexpr char kDigitRow[] = "1234567890-=";

}  // namespace

int HotKeyLetter(uint16_t key) {
  int ch = key & 0xFF;
  if (ch) return ch;
  int scan = key >> 8;
  if (scan >= 0x10 && scan <= 0x32) return static_cast<unsigned char>(kLetterRows[scan - 0x10]);
  if (scan >= 0x78 && scan <= 0x83) return static_cast<unsigned char>(kDigitRow[scan - 0x78]);
  return 0;
}

int HotLetterOf(const char* text) {
  for (const char* p = text; p && *p; ++p) {
    if (*p != '&') continue;
    if (p[1] != '&') return static_cast<unsigned char>(p[1]);
    ++p;  // "&&" is a literal '&'
  }
  return 0;
}

int FoldLetter(int ch) {
  return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch;
}
