// The two rules every command that changes text obeys: a read-only buffer
// is not edited, and no line grows beyond the longest a line may be.
#pragma once

#include <cstdint>

#include "storage/lines.h"

// False after "Read-only files may\nnot be edited." when the buffer is
// read-only (its file's attribute, or the lock).
bool EditAllowed();
// "Line %d too long" for line (0-based; the box counts from 1).
void ReportLineTooLong(int64_t line);
