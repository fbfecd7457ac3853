// Squeezing the dead records out of the arena.
#pragma once

// Moves the live records down over the dead space, fixes their line-table
// slots and empties the undo ring (its entries may name records that no
// longer exist). The cursor line is stored first by the caller.
void PackRecords();
