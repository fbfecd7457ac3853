#include <cstdio>

#include "core/dos/dos.h"

void FormatDosDateTime(uint32_t stamp, char* dest) {
  unsigned date = stamp >> 16, time = stamp & 0xFFFF;
  std::snprintf(dest, 17, "%02u.%02u.%04u %02u:%02u", date & 0x1F, (date >> 5) & 0x0F,
                (date >> 9) + 1980, (time >> 11) & 0x1F, (time >> 5) & 0x3F);
}
