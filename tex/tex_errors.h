// The TeX error viewer: steps through the errors and box warnings of the
// log of the last TeX run, each in the file that caused it, and opens the
// log itself at the current one.
#pragma once

#include <cstddef>

enum {
  TEX_NEXT_ERROR = 1,  // View Errors: the next problem
  TEX_VIEW_LOG = 2,    // View Error Log: the log at the current problem
  TEX_FORGET_LOG = 3,  // before every TeX run: the log is read anew
};

void TexErrors(int mode);

// The log of the file last run through TeX (kVarLastTexFile; before the first
// run the buffer's file): its directory, its base name and ".log";
// "texput.log" in the directory of the run (kVarTexDirectory) when there is no
// file. False when it does not fit size.
bool LogName(char* buffer, size_t size);
