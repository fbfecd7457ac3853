// Saving the current file every so often: on while kVarPeriodicSave holds the
// interval in clock ticks (the editor settings show it in minutes of 1092).
#pragma once

#include <cstdint>


// Saves a modified buffer (asking, unless AutoSave is set) once the
// interval has passed since the last time, and starts the next interval.
void PeriodicSave();
// Forgets the time of the next save (tests, a new profile).
void PeriodicSaveReset();
