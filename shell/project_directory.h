// Before a program runs on a file: the current directory should be the
// file's own (TeX writes its log and output there).
#pragma once

// 1 to go on; 0 for a refused pseudo file (unless allowPseudo), -1 when the
// user cancelled. Asks to change into the directory of file (null: the
// current slot's) when the current directory is another one; two names of
// the same directory (a link, "..") count as one.
int CheckProjectDirectory(bool allowPseudo, const char* file = nullptr);
