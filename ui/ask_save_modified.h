// The questions asked before a modified buffer is left.
#pragma once

#include <cstdint>

enum : uint8_t {
  SAVE_ANSWER_NO = 0,
  SAVE_ANSWER_YES = 1,
  SAVE_ANSWER_CANCEL = 0xFF,
};

// "'name'\nBuffer has been modified\nSave?" with Yes, No and Cancel (Esc,
// or a box that could not open, counts as Cancel).
uint8_t AskSaveModified(const char* name);

// "Discard the changes to 'name'?" with Yes and No, No the default: true
// only for Yes.
bool AskDiscardChanges(const char* name);
