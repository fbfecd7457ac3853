// The editor's spine: start-up, the main loop and the orderly exit.
#pragma once

#include <cstdint>

#include "core/console/console.h"

// The editor from its command line to its exit on a console back end (the
// terminal, or the memory console of the tests); returns the exit code.
int EditorRun(int argc, char** argv, ConsoleBackend* backend);

// The single orderly exit. Returns the exit code, unless the delete utility
// replaces the editor.
int Terminate(int code);

// Start-up values kept for the whole run.
const char* HomeDirectory();     // ends in '/'
const char* HelpFilePath();      // home + "pw.hlp"
const char* ProfilePath();       // home + "pw.ini", or the /I file
// A new profile path (changing the profile; tests); false when too long.
bool SetProfilePath(const char* path);
const char* TempDirectory();     // TMP, else TMPDIR, else /tmp; ends in '/'
void SetTempDirectory(const char* path);  // tests; a '/' is appended when missing
bool IsRestart();                // started with the restart marker
bool DefaultPaletteRequested();  // /P
bool ProfileLoaded();            // the profile is written back at the final exit
void SetProfileLoaded(bool loaded);
// The block shared with the launcher (null before it was accepted).
uint8_t* LauncherBlockAddress();
// The file names of the command line, in order.
int PendingFileCount();
const char* PendingFile(int index);
