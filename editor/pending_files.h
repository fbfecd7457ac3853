// The files named on the command line, opened into file slots at start-up.
#pragma once

#include <cstdint>

enum class PendingResult { OPENED, NO_SLOT, FAILED };

// Opens name (made a full path) into the lowest free slot and makes that
// slot current; a name a slot already holds only makes that slot current
// again. With a line (0-based, not -1) the slot's view is kept with the
// cursor at the start of that line, or of the last line when the file is
// shorter. A name that cannot be loaded (FAILED), or finds no free slot
// (NO_SLOT), is not opened; the caller tells the user about the latter.
PendingResult OpenPendingFile(const char* name, int32_t line = -1);
