#include "core/dos/dos.h"

namespace {

// The value's low digits, zero-padded to count characters.
char* PutDigits(char* out, unsigned value, int count) {
  for (int i = count - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
  return out + count;
}

}  // namespace

// Written by hand: a directory listing formats one stamp for each file.
void FormatDosDateTime(uint32_t stamp, char* dest) {
  unsigned date = stamp >> 16, time = stamp & 0xFFFF;
  char* p = PutDigits(dest, date & 0x1F, 2);
  *p++ = '.';
  p = PutDigits(p, (date >> 5) & 0x0F, 2);
  *p++ = '.';
  p = PutDigits(p, (date >> 9) + 1980, 4);
  *p++ = ' ';
  p = PutDigits(p, (time >> 11) & 0x1F, 2);
  *p++ = ':';
  p = PutDigits(p, (time >> 5) & 0x3F, 2);
  *p = '\0';
}
