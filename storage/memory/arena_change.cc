/*
 * Holds the shared state behind the inline change notices.
 */
#include "storage/memory/arena_change.h"

void (*ArenaChangeHook)() = nullptr;
// Zero, so the first take reports all lines as changed.
uint32_t ArenaChangedLine = 0;
