// Loading a file by name into the buffer.
#pragma once

// Reads path into the buffer. A name that does not exist may be created
// (the user is asked); a missing directory, a drive that is not ready, or a
// file that exists but cannot be read shows the DOS error box. On success
// the buffer's names are path's, its flags those of a freshly loaded file
// (ReadOnly when the user may not write it) and the cursor line is loaded;
// the view is the caller's. False when nothing was loaded: the buffer is
// empty if reading failed, else unchanged.
bool LoadDocument(const char* path);
