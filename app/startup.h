// The editor's spine: start-up, the main loop and the orderly exit.
#pragma once

#include "core/console/console.h"

// The editor from its command line to its exit on a console back end (the
// terminal, or the memory console of the tests); returns the exit code.
int EditorRun(int argc, char** argv, ConsoleBackend* backend);

// The single orderly exit. Returns the exit code, unless the delete utility
// replaces the editor.
int Terminate(int code);

// Start-up values kept for the whole run.
const char* HomeDirectory();     // ends in '/'
const char* HelpFilePath();      // "pw.hlp" beside pw.ovl, or in the installed data folder
bool IsRestart();                // started with the restart marker
// The file names of the command line, in order.
int PendingFileCount();
const char* PendingFile(int index);
