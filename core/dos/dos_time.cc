/*
 * Converts between Unix times and packed DOS stamps in local time, the date in the high 16 bits
 * and the time in the low. Packing a time outside 1980 to 2107 gives the nearest end of that
 * range; setting a file's time unpacks the fields for mktime.
 */
#include <errno.h>
#include <sys/stat.h>

#include <ctime>

#include "core/dos/dos.h"
#include "core/dos/dos_internal.h"

uint16_t DosPackTime(int hour, int minute, int second) {
  // Seconds are halved to fit five bits: 23:59:58 packs 23, 59 and 29 into 0xBF7D, and an odd
  // second is rounded down.
  return static_cast<uint16_t>((hour & 0x1F) << 11 | (minute & 0x3F) << 5 | ((second / 2) & 0x1F));
}

uint16_t DosPackDate(int year, int month, int day) {
  if (year < 1980) year = 1980;
  if (year > 2107) year = 2107;
  return static_cast<uint16_t>((year - 1980) << 9 | (month & 0x0F) << 5 | (day & 0x1F));
}

uint32_t DosPackStamp(time_t when) {
  struct tm local;
  if (!localtime_r(&when, &local) || local.tm_year < 80) {
    return static_cast<uint32_t>(DosPackDate(1980, 1, 1)) << 16;
  }
  if (local.tm_year > 207) {
    return static_cast<uint32_t>(DosPackDate(2107, 12, 31)) << 16 | DosPackTime(23, 59, 58);
  }
  uint16_t date = DosPackDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  uint16_t time = DosPackTime(local.tm_hour, local.tm_min, local.tm_sec);
  return static_cast<uint32_t>(date) << 16 | time;
}

uint32_t DosGetFileTime(int handle) {
  LastDosError = 0;
  struct stat info;
  if (fstat(handle, &info) != 0) {
    DosFail(errno);
    // 0 cannot be a real stamp: the earliest, 1 January 1980, is 0x00210000.
    return 0;
  }
  return DosPackStamp(info.st_mtime);
}

bool DosSetFileTime(uint16_t time, uint16_t date, int handle) {
  LastDosError = 0;
  struct tm local = {};
  local.tm_year = (date >> 9) + 80;
  local.tm_mon = ((date >> 5) & 0x0F) - 1;
  local.tm_mday = date & 0x1F;
  local.tm_hour = time >> 11;
  local.tm_min = (time >> 5) & 0x3F;
  local.tm_sec = (time & 0x1F) * 2;
  // Lets mktime decide whether daylight saving applied at that time.
  local.tm_isdst = -1;
  time_t when = mktime(&local);
  if (when == static_cast<time_t>(-1)) {
    DosFailWith(DOS_ERR_INVALID_PARAMETER);
    return false;
  }
  struct timespec times[2];
  times[0].tv_sec = 0;
  // Leaves the access time as it was.
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = when;
  times[1].tv_nsec = 0;
  if (futimens(handle, times) != 0) {
    DosFail(errno);
    return false;
  }
  return true;
}
