// Saving the current file every so often: on while kVarPeriodicSave holds the
// interval in clock ticks (the editor settings show it in minutes of 1092).
#pragma once

#include <cstdint>

// The longest interval, in minutes: a day. A stored interval beyond it (a
// negative number an old profile holds) means no periodic save.
constexpr int32_t kPeriodicSaveMinutesMax = 1440;
constexpr int32_t kTicksPerMinute = 1092;

// Saves a modified buffer (asking, unless AutoSave is set) once the
// interval has passed since the last time, and starts the next interval.
// True when it was time (a question may have read events since).
bool PeriodicSave();
// Forgets the time of the next save (tests, a new profile).
void PeriodicSaveReset();
