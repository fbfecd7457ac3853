// The profile: a binary image of the variable store. The introducer "lT0."
// is followed by records of a 16-bit id, a 16-bit length and that many bytes,
// little-endian, in increasing id order, up to the end of the file.
#pragma once

#include <cstddef>
#include <cstdint>

// The profile file: the home directory's "pw.ini" or the /I file, set at
// start-up (and by changing the profile). False when path is too long.
const char* ProfilePath();
bool SetProfilePath(const char* path);

// Reads path into the store (the slots it names are set, the others kept).
// Failures are printed on standard output as start-up errors (of many bad
// records the first three, then how many more); the store keeps what was
// read before the failure. True when read without error.
bool ReadProfile(const char* path);
// Writes every non-empty slot. The new profile is written beside path
// (mode 0600), flushed, and renamed over path only when complete; a failure
// shows the DOS error box and leaves the old profile as it was. When path
// is a symbolic link, the file it leads to is written and the link stays.
bool WriteProfile(const char* path);

// The start-up and change-profile entry: deletes the temporary files named
// in the store, empties it, reads the profile of ProfilePath (), hands the
// working variables their values and, if asked, enters the initial
// directory (id 0).
bool LoadProfile(bool enterInitialDirectory);
// The exit and hand-over entry: stores the working variables and the
// environment copy, then writes ProfilePath ().
bool SaveProfile();
// SaveProfile without any message box: for the writes that keep the state
// while the user types and while the editor ends on a signal.
bool SaveProfileQuietly();
