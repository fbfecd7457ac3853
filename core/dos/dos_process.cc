#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include "core/dos/dos.h"

uint32_t DosProcessId() {
  return static_cast<uint32_t>(getpid());
}

uint32_t DosParentProcessId() {
  return static_cast<uint32_t>(getppid());
}

bool DosProcessAlive(uint32_t id) {
  if (id == 0 || id > static_cast<uint32_t>(INT32_MAX)) return false;
  // EPERM: the process exists but belongs to someone else.
  return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}
