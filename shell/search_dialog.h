// The dialogs "Search String" and "Query Search & Replace".
#pragma once

#include <cstdint>

// Asks for the search string (and in query mode the replacement) in the
// two 250-byte buffers, which hold the previous values on entry, and for
// the direction, letter case and the search across files, which it writes
// into options. False for Cancel or Esc (nothing changed then).
bool SearchDialog(bool query, char* search, char* replacement, uint16_t& options);
