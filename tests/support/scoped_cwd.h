// Changes the current directory for one test and restores it afterwards.
#pragma once

#include <unistd.h>

#include <climits>
#include <string>

// The constructor notes the old directory before it calls chdir, and the destructor goes back
// there. If getcwd failed, saved_ is empty and the destructor stays put; changed() tells whether
// chdir worked.
class ScopedCwd {
 public:
  explicit ScopedCwd(const std::string& path) {
    char here[PATH_MAX];
    if (getcwd(here, sizeof here)) saved_ = here;
    changed_ = chdir(path.c_str()) == 0;
  }
  ~ScopedCwd() {
    if (!saved_.empty() && chdir(saved_.c_str()) != 0) saved_.clear();
  }
  ScopedCwd(const ScopedCwd&) = delete;
  ScopedCwd& operator=(const ScopedCwd&) = delete;

  bool changed() const { return changed_; }

 private:
  std::string saved_;
  bool changed_ = false;
};
