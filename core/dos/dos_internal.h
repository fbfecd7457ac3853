// Helpers shared by the files of the dos layer; not for callers above it.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>

// Stores the DOS code of error (an errno value) in LastDosError; returns -1.
int DosFail(int error, const char* path = nullptr);
// Stores a DOS code directly in LastDosError; returns -1.
int DosFailWith(uint16_t code);

// Attribute byte of a file that stat describes: directory, read-only when
// mayWrite is false (files only), hidden for names starting with '.' other
// than "." and "..", archive for regular files.
uint8_t DosDeriveAttributes(const struct stat& info, bool mayWrite, const char* baseName);

// Packed local stamp of a time: time in the low 16 bits, date in the high 16.
// Stamps before 1980 become 1 January 1980 0:00, after 2107 the last stamp.
uint32_t DosPackStamp(time_t when);
