/*
 * Finds the running program's own path and tells whether a named program can be run, trying the
 * PATH folders in turn when the name has no slash.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "core/dos/dos.h"

bool DosProgramPath(char* buffer, size_t size) {
  if (size == 0) return false;
  ssize_t n = readlink("/proc/self/exe", buffer, size - 1);
  // readlink adds no terminator and cuts silently, so a result that fills all size - 1 bytes
  // counts as cut.
  if (n <= 0 || static_cast<size_t>(n) >= size - 1) {
    buffer[0] = '\0';
    return false;
  }
  buffer[n] = '\0';
  return true;
}

namespace {

bool Executable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool DosFindProgram(const char* name) {
  if (!name || !*name) return false;
  if (std::strchr(name, '/')) return Executable(name);
  const char* path = DosGetEnv("PATH");
  // Only an unset PATH gets these default folders; an empty one means the current directory.
  std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t at = 0;
  for (;;) {
    size_t end = folders.find(':', at);
    std::string folder =
        folders.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // An empty entry is the current directory, as for the shell.
    if (Executable((folder.empty() ? "." : folder) + "/" + name)) return true;
    if (end == std::string::npos) return false;
    at = end + 1;
  }
}
