/*
 * Saves the terminal settings once, on construction, and works from that copy afterwards. Without
 * a terminal whose settings could be read, restoring and waiting do nothing.
 */
#include "launcher/terminal_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstring>

#include "core/console/terminal_modes.h"

namespace {

void WriteAll(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t n = write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

}  // namespace

TerminalGuard::TerminalGuard() {
  fd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd_ >= 0 && tcgetattr(fd_, &state_) == 0) saved_ = true;
}

TerminalGuard::~TerminalGuard() {
  if (fd_ >= 0) close(fd_);
}

void TerminalGuard::Restore(bool abnormal) {
  if (!saved_) return;
  // The mode sequences go out first; TCSAFLUSH then waits for the output and drops unread input.
  if (abnormal) WriteAll(fd_, kTerminalModesOff);
  tcsetattr(fd_, TCSAFLUSH, &state_);
}

void TerminalGuard::WaitForKey(const char* prompt) {
  if (!saved_) return;
  WriteAll(fd_, prompt);
  termios raw = state_;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  // The read below blocks until one byte is there, with no timeout.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd_, TCSAFLUSH, &raw);
  char byte;
  if (read(fd_, &byte, 1) == 1) {
    // The rest of a key's sequence (arrows, function keys) goes too.
    pollfd p{fd_, POLLIN, 0};
    // 30 ms without a further byte ends the sequence.
    while (poll(&p, 1, 30) > 0 && read(fd_, &byte, 1) == 1) {
    }
  }
  WriteAll(fd_, "\r\n");
  tcsetattr(fd_, TCSAFLUSH, &state_);
}
