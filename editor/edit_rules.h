// The two rules every command that changes text obeys: a read-only buffer
// is not edited, and no line grows beyond 249 characters.
#pragma once

#include <cstdint>

// False after "Read-only files may\nnot be edited." when the buffer is
// read-only (its file's attribute, or the lock).
bool EditAllowed();
// "Line %d too long" for line (0-based; the box counts from 1).
void ReportLineTooLong(int line);
