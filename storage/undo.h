// Undo and redo: the commands that apply the undo ring's entries.
#pragma once

#include "storage/undo_ring.h"

// The commands: one group (one command's changes) each.
void Undo();
void Redo();
bool CanUndo();
bool CanRedo();
