#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/dos/dos.h"
#include "core/dos/dos_internal.h"

extern char** environ;

namespace {

// The terminal delivers Ctrl+C and Ctrl+Break as keys (the console reads in
// raw mode), so there is no system switch behind this state; it is kept so
// that start-up can save and restore it as designed.
int breakChecking = 0;

}  // namespace

int DosSetBreak(int state) {
  LastDosError = 0;
  int previous = breakChecking;
  if (state == 0 || state == 1) breakChecking = state;
  return previous;
}

void DosTerminate(int code) {
  std::fflush(nullptr);
  _exit(code);
}

int DosExec(const char* program, char* const argv[]) {
  LastDosError = 0;
  std::fflush(nullptr);
  execve(program, argv, environ);
  return DosFail(errno, program);
}

int DosExecSearch(const char* program, char* const argv[]) {
  LastDosError = 0;
  std::fflush(nullptr);
  execvp(program, argv);
  return DosFail(errno, program);
}

const char* DosGetEnv(const char* name) {
  return std::getenv(name);
}

bool DosSetEnv(const char* name, const char* value) {
  LastDosError = 0;
  if (!*name || std::strchr(name, '=')) {
    DosFailWith(DOS_ERR_INVALID_PARAMETER);
    return false;
  }
  int result = value ? setenv(name, value, 1) : unsetenv(name);
  if (result != 0) {
    DosFail(errno);
    return false;
  }
  return true;
}
