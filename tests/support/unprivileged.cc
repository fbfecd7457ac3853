/*
 * Forks, drops root in the child only, and passes body's result back as the exit code.
 */
#include "tests/support/unprivileged.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int RunUnprivileged(const std::function<int()>& body) {
  std::fflush(nullptr);
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    // The group goes first: after setuid the process may no longer change it.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(kCannotDropRoot);
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}
