// Undo and redo: applying the undo ring's entries, one group (one
// command's changes) at a time. The editor's commands store the cursor
// line first and go to each place an entry names.
#pragma once

#include <cstdint>

#include "storage/undo_ring.h"

// Told the place (cursor column, line) of each entry as it is applied.
using UndoVisit = void (*)(uint32_t column, uint32_t line);

// Applies the newest group backward (forward false: undo) or the next one
// forward (redo), whole or not at all: false, after the "Out of memory"
// report, when the gap cannot take the slots of the lines it brings back.
bool ApplyUndoGroup(bool forward, UndoVisit visit);
bool CanUndo();
bool CanRedo();
