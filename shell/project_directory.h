// Before a program runs on the current file: the current directory should
// be the file's own (TeX writes its log and output there).
#pragma once

// 1 to go on; 0 for a refused pseudo file (unless allowPseudo), -1 when the
// user cancelled. Asks to change into the file's directory when the current
// directory is another one; names compare exactly.
int CheckProjectDirectory(bool allowPseudo);
