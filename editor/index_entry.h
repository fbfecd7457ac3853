// ctrl+d: an index entry for the word the region selects, or an empty one.
#pragma once

#include "core/console/console.h"

// With a region on one line: "\index{word}" right after the region, the
// region given up and the cursor after the entry. Without a region:
// "\index{}" with the cursor between the braces. A region over several
// lines is refused ("Invalid Argument").
int IndexEntry(KeyCode key, int count);
