// A screen and a buffer for the shell's tests: the in-memory console with
// the Standard palette (UiScreen), a small arena holding the buffer, the
// menu tree as a fresh start has it (no user entries, nothing disabled) and
// the menu bar drawn.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ui_screen.h"

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Replaces the buffer by these lines: unmodified, with an empty history.
  void SetLines(const std::vector<std::string>& lines);
  // "line 0", "line 1", ...
  void SetNumberedLines(int count);
  // Reads one event from the script and dispatches it; returns Dispatch's result.
  int DispatchNext();
  // Whether the screen shows text anywhere.
  bool ScreenShows(const std::string& text) const;

  UiScreen ui{25};
  MemoryConsole& console = ui.console;
};
