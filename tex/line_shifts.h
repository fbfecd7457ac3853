// Lines inserted and removed in the open files since the editor started
// (it starts anew after each program it runs), each with its time, so that
// a line TeX reported still names the same text after the lines above it
// changed.
#pragma once

#include <cstdint>

// Listens to the buffer's line changes from now on.
void TrackLineShifts();
// Forgets what was recorded (a new TeX run counts lines afresh).
void ForgetLineShifts();
// Where line (0-based) of the file stands now, counting the changes made
// after since (a file time: the log's, so that edits made before TeX ran
// are not counted twice). A line that was removed gives the line that
// took its place.
uint32_t ShiftedLine(const char* file, uint32_t line, int64_t since);
