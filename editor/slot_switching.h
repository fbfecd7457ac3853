// The File menu's Next, Previous and Last: switching to another file slot.
// Each saves the buffer first when it changed (asking); a refused save
// cancels the switch.
#pragma once

// The next slot in use after the current one, wrapping past 19 (from a
// pseudo file: slots 0 to 18). Slots whose file cannot be shown are freed
// on the way. "No Alternate Buffer" when no other slot could be shown.
bool NextFile();
// The same downwards, wrapping below 0 (from a pseudo file: 19 down to 1).
bool PreviousFile();
// The alternate buffer: the previous slot (from a pseudo file: the current
// slot). "No Alternate Buffer" when there is none to go to.
bool AlternateFile();
