// The question asked before a file that does not exist is created.
#pragma once

#include <cstdint>

enum : uint8_t {
  ASK_YES = 1,
  ASK_CANCEL = 0xFF,
};

// "'name'\nFile does not exist\nCreate?" with Yes and Cancel: ASK_YES or
// ASK_CANCEL (Esc, or a box that could not open, counts as Cancel).
uint8_t AskCreate(const char* name);
