// The files named on the command line, opened into file slots at start-up.
#pragma once

// Opens name (made a full path) into the lowest free slot and makes that
// slot current; a name a slot already holds only makes that slot current
// again. A name that cannot be loaded, or finds no free slot, is dropped.
void OpenPendingFile(const char* name);
