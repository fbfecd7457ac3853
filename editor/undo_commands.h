// Undo and Redo as the editor's commands: one command's changes each, and
// the whole window redrawn afterwards.
#pragma once

#include "core/console/console.h"

int UndoCommand(KeyCode key, int count);
int RedoCommand(KeyCode key, int count);
