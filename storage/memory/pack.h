// The Pack command: squeezes the dead records out of the arena.
#pragma once

// Stores the cursor line, moves the live records down over the dead space,
// fixes their line-table slots and empties the undo ring (its entries may
// name records that no longer exist). Reports on the message line; returns 0.
int PackArena();
