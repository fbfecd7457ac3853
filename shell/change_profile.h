// Changing to another profile: the current one is written, the other one
// read, with its palette, Utilities menu and file list.
#pragma once

enum class ChangeResult {
  CHANGED,
  NO_NAME,  // the requester's answer was empty
  STOPPED,  // the save was cancelled, or a profile could not be written or read
};

// Saves the buffer (asking), asks for the profile in the requester "Change
// Ini-File" starting at the current one, writes the current profile, loads
// the chosen one and opens its current slot. A profile that cannot be read
// is reported and the one before it is loaded again, so its settings stay.
ChangeResult ChangeProfile();
