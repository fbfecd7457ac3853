// Cutting a path into directory, base name and extension.
#pragma once

#include <cstddef>

// The directory keeps everything up to and including the last '/' (empty
// for a bare name); the extension is what follows the last '.' of the name
// (without the dot; empty when the name has none); the base name is what
// lies between. A name that starts with its only dot (".bashrc") is all
// base name. Any output may be null; each is cut to its size.
void SplitPath(const char* path, char* directory, size_t directorySize, char* base, size_t baseSize,
               char* extension, size_t extensionSize);
