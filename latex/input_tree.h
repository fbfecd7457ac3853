// The walk over the files a LaTeX document reads: the root, then depth
// first, in the order TeX reads them, every file an \input, \include,
// \subfile or \import of theirs names (found as latex/input_path.h says,
// from the root's folder, where TeX runs). Each file is entered once, so
// includes that name each other end, and no deeper than 64 levels.
//
// The walk reads nothing itself: the caller gives each file's facts, from
// the disk, a cache or the editor's unsaved text.
#pragma once

#include <functional>
#include <string>

#include "latex/file_facts.h"

struct InputTreeWalk {
  // The facts of one file; empty ones for a file that cannot be read.
  std::function<FileFacts(const std::string& file)> facts;
  // The form a found file goes by, in the walk and to the callbacks (its
  // normal path, say); null: the path it was found by.
  std::function<std::string(const std::string& path)> normal;
  // Called as each file is entered, before its facts; false ends the walk.
  std::function<bool(const std::string& file)> enter;
  // Every fact in the order of the text: an included file's facts come
  // where it is included.
  std::function<void(const std::string& file, const Fact& fact)> fact;
};

// root is taken as it is given (a normal form of it too).
void WalkInputTree(const std::string& root, const InputTreeWalk& walk);
