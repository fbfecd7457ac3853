// Lines inserted and removed in the open files since the editor started
// (that is, since the last run of a program: the editor starts anew after
// each), so that a line TeX reported still names the same text after the
// lines above it changed.
#pragma once

#include <cstdint>

// Listens to the buffer's line changes from now on.
void TrackLineShifts();
// Forgets what was recorded (a new TeX run counts lines afresh).
void ForgetLineShifts();
// Where line (0-based, as it was when tracking started) of the file stands
// now. A line that was removed gives the line that took its place.
uint32_t ShiftedLine(const char* file, uint32_t line);
