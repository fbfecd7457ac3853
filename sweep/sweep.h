// The delete utility's walk: TeX's auxiliary files in a folder and every
// folder below it.
#pragma once

// Exit code when a name cannot be remembered for lack of memory.
constexpr int kSweepOutOfMemory = 99;

// Deletes, in folder and below, every ordinary file that matches one of the
// count patterns (DOS wildcards) and has a .tex file of its base name beside
// it ("paper.log" beside "paper.tex"; the base ends at the last or at the
// first dot), never a .tex file itself. Hidden files and folders (names
// starting with '.') and symbolic links are left alone. Each folder is
// opened from its parent's handle, never through a link, so a folder
// swapped for a link while the walk runs is not entered and the walk stays
// inside the tree. A folder that cannot be opened is skipped. Returns 0,
// or kSweepOutOfMemory.
int Sweep(char* const patterns[], int count, const char* folder);

// Test seam: called with each sub-folder's name just before it is opened.
void SweepSetEnterHook(void (*hook)(const char* name));
