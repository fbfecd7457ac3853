// The order of the file slots: moving one and sorting them by path. The
// current and the previous slot numbers follow their files.
#pragma once

// Moves the slot from to position to; the slots between shift by one.
void MoveSlot(int from, int to);
// Negative, 0 or positive. An empty path sorts after every other; case is
// ignored; a directory's own files come before those of its
// sub-directories. Paths that agree until one of them ends compare equal.
int ComparePaths(const char* a, const char* b);
// Orders slots 0 to 19 by ComparePaths; free slots end up last.
void SortSlots();
