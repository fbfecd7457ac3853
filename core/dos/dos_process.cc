#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "core/dos/dos.h"

namespace {

// A process that ended but was not reaped yet (its parent died too, and
// nobody collects it) still answers kill: /proc tells it apart.
bool IsZombie(uint32_t id) {
  char path[32];
  std::snprintf(path, sizeof path, "/proc/%u/stat", id);
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char text[512];
  ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return false;
  text[n] = '\0';
  // "pid (name) state ...": the name may hold anything, ')' included.
  const char* end = std::strrchr(text, ')');
  return end && end[1] == ' ' && (end[2] == 'Z' || end[2] == 'X');
}

}  // namespace

uint32_t DosUserId() {
  return static_cast<uint32_t>(geteuid());
}

uint32_t DosProcessId() {
  return static_cast<uint32_t>(getpid());
}

uint32_t DosParentProcessId() {
  return static_cast<uint32_t>(getppid());
}

bool DosProcessAlive(uint32_t id) {
  if (id == 0 || id > static_cast<uint32_t>(INT32_MAX)) return false;
  // EPERM: the process exists but belongs to someone else.
  if (kill(static_cast<pid_t>(id), 0) != 0 && errno != EPERM) return false;
  return !IsZombie(id);
}
