// The launcher keeps the terminal's state from before the editor started and
// puts it back after every run of the editor or of a child program, so that
// a crash never leaves the user in raw mode.
#pragma once

#include <termios.h>

class TerminalGuard {
 public:
  TerminalGuard();
  ~TerminalGuard();
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  bool HasTerminal() const { return saved_; }
  // Restores the saved state; after an abnormal end also switches off every
  // mode the editor may have left on (alternate screen, mouse, keyboard).
  void Restore(bool abnormal);
  // Shows prompt and waits for one key.
  void WaitForKey(const char* prompt);

 private:
  int fd_ = -1;
  bool saved_ = false;
  termios state_{};
};
