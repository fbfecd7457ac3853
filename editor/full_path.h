// The full path of a file name as the command line gives it.
#pragma once

#include <cstddef>

// name made absolute from the current directory, with "." parts and
// repeated '/' dropped. ".." is kept and symbolic links are not followed,
// so the path names the same file however the folders are linked. False
// when the current directory is unknown or the result does not fit size.
bool MakeFullPath(const char* name, char* out, size_t size);
