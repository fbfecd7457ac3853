// The requester's "Options..." dialog: the sort key, reverse order and
// files first, kept in kVarSortOptions.
#pragma once

#include <cstdint>

// The options as stored (0 when none are).
uint16_t SortOptions();
// Runs the dialog; OK stores the choice.
void SortOptionsDialog();
