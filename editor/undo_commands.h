// Undo and Redo as the editor's commands: one command's changes each, and
// the whole window redrawn afterwards.
#pragma once

#include "core/console/console.h"

// The cursor line is stored first; the cursor goes to the place of each
// change taken back (or made again), and the line there is loaded.
void Undo();
void Redo();

int UndoCommand(KeyCode key, int count);
int RedoCommand(KeyCode key, int count);
