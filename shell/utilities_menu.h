// The user entries of the Utilities menu, from the VarStore: entry k has
// its command template in 103+4k, its status-line text in 104+4k, its
// menu text in 105+4k and its flags in 106+4k.
#pragma once

#include <cstdint>

constexpr int kUserEntryStride = 4;

enum : uint16_t {
  USER_CHECK_PROJECT = 0x0001,   // check the project directory first
  USER_REQUEST_RETURN = 0x0002,  // wait for a key when the program ends
  USER_SEPARATOR = 0x0004,       // the entry is a section separator
};

// Detaches every item after "View &Error Log..." and appends, for each
// entry until the first without a name, one item (after a separator before
// the first); real entries get Alt+1 ... Alt+9, Alt+0 in turn. At start-up,
// after the Customize Menu dialog and after a profile change.
void BuildUtilitiesMenu();
