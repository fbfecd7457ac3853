// The one dialog for choosing a file: the current directory as a sorted
// list (the roots "/" and "~", sub-directories, the files matching a
// pattern), a field for a name, a path or a new pattern, and the sort
// options. Walking through directories changes the program's current
// directory, which stays changed afterwards.
#pragma once

#include <cstddef>

// The chosen full path in result (size bytes), empty when the user
// cancelled. start: a path whose directory becomes current and whose name
// the field shows (null or a bare directory: the field shows the pattern
// of the last use). helpTopic -1 means DOSREQUEST.
void FileRequester(const char* title, char* result, size_t size, const char* start, int helpTopic);

// 1 + the file slot whose path is directory (null: the current one), '/'
// and name, exactly; 0 when no slot holds it.
int IsOpenInSlot(const char* name, const char* directory);

// The "Save File" requester as the save asks for a name. The current
// directory is the same afterwards.
void SaveFileRequest(char* name, size_t size, const char* start);
