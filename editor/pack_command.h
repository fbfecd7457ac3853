// The Pack command: squeezes the dead records out of the arena.
#pragma once

// Stores the cursor line, then packs the arena's records (nothing happens
// when the line cannot be stored). Reports on the message line; returns 0.
int PackArena();
