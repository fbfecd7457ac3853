// Where TeX finds the file an \input, \include, \subfile or \import names.
// Folders are given with their final '/' (or empty); paths come out in
// the form they were found by, without "." and ".." where the shorter
// form names the same file.
#pragma once

#include <string>

#include "latex/file_facts.h"

// The folder of path with its final '/', "" for a bare name.
std::string FolderOf(const std::string& path);
// name from folder as one path: "a/./b/../c" as "a/c" when both name the
// same file (a link among the folders can make ".." go elsewhere).
std::string ResolvePath(const std::string& folder, const std::string& name);
// Whether a and b are one file (the same path, or the same file on disk).
bool SameFile(const std::string& a, const std::string& b);
// Whether the name ends in ".tex" (and has more before it).
bool HasTexExtension(const std::string& path);
// Whether path is a regular file (a folder or a device is none).
bool IsRegularFile(const std::string& path);

// The file an INCLUDE fact names, "" when none exists. Relative names are
// looked for from the folder TeX runs in, then from the naming file's
// (the other way round for \subimport and its kin). As TeX reads them,
// "name" is name.tex before name; \include and its kin read a .tex file
// alone, adding ".tex" to a name without it.
std::string FindInput(const Fact& include, const std::string& runFolder,
                      const std::string& fileFolder);
