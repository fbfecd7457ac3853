// The texts and button sets of the DOS extended error codes 0 to 90.
#pragma once

#include "core/dos/dos.h"

extern const DosErrorRecord DosErrorTable[kDosErrorTableSize];
