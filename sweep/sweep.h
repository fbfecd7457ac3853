// The delete utility's walk: TeX's auxiliary files in the current directory
// and every directory below it.
#pragma once

// Exit code when a name cannot be remembered for lack of memory.
constexpr int kSweepOutOfMemory = 99;

// Deletes, in the current directory and below, every ordinary file that
// matches one of the count patterns (DOS wildcards) and has a .tex file of
// its base name beside it ("paper.log" beside "paper.tex"; the base ends at
// the last or at the first dot), never a .tex file itself. Hidden files and
// directories (names starting with '.') and symbolic links to directories
// are left alone, so the walk always ends. Returns 0, or kSweepOutOfMemory.
int Sweep(char* const patterns[], int count);
