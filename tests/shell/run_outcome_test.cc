// What the status line says after the restart that follows a program:
// how a failed program ended, the summary when the run wrote the master's
// log or transcripts, and never nothing.
#include "shell/run_outcome.h"

#include <gtest/gtest.h>

#include <string>

#include "core/launcher_block.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/shell_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/message_line.h"

namespace {

class RunOutcomeTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    std::fill(block, block + sizeof block, uint8_t{0});
    SetLauncherBlockAddress(block);
  }
  void TearDown() override {
    SetLauncherBlockAddress(nullptr);
    ShellFixture::TearDown();
  }
  std::string MessageLine() const {
    std::string text = console.Text(console.Rows() - 1);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  void Ended(uint8_t how, uint8_t value) {
    block[kBlockChildEnd] = how;
    block[kBlockChildValue] = value;
  }

  uint8_t block[kLauncherBlockSize];
  TempDir dir;
};

TEST_F(RunOutcomeTest, AProgramThatWroteNoLogSaysHowItEnded) {
  ScopedCwd here(dir.path());
  struct Case {
    const char* command;
    uint8_t how, value;
    const char* says;
  };
  const Case cases[] = {
      {"/usr/bin/dvilj4 -e out.lj main.dvi", CHILD_END_SIGNAL, 11, "dvilj4 ended with signal 11"},
      {"bibtex ./main", CHILD_END_EXIT, 2, "bibtex ended with code 2"},
      {"xdvi main.dvi", CHILD_END_EXIT, 0, "xdvi ended normally"},
      // A launcher that could not tell: the run is not called a failure.
      {"xdvi main.dvi", CHILD_END_UNKNOWN, 0, "xdvi ended normally"},
  };
  for (const Case& c : cases) {
    NoteRunStart(c.command, dir.File("main.tex").c_str());
    Ended(c.how, c.value);
    ShowRunOutcome();
    EXPECT_EQ(MessageLine(), c.says) << c.command;
  }
  // A program that could not start was reported before the restart.
  ShowMessage(MSG_KIND_INFO, "before");
  NoteRunStart("latex main.tex", dir.File("main.tex").c_str());
  Ended(CHILD_END_NOT_STARTED, 0);
  ShowRunOutcome();
  EXPECT_EQ(MessageLine(), "before");
  EXPECT_EQ(block[kBlockChildEnd], CHILD_END_UNKNOWN);
  // Told once: a restart with no run before it says nothing new.
  ShowMessage(MSG_KIND_INFO, "before");
  ShowRunOutcome();
  EXPECT_EQ(MessageLine(), "before");
}

TEST_F(RunOutcomeTest, ALogWrittenByTheRunIsSummed) {
  ScopedCwd here(dir.path());
  dir.Write("main.log", "old\n");
  NoteRunStart("latex -interaction=nonstopmode main.tex", dir.File("main.tex").c_str());
  dir.Write("main.log",
            "(./main.tex\n! Undefined control sequence.\nl.3 \\foo\n\n"
            "LaTeX Warning: There were undefined references.\n)\n"
            "Output written on main.dvi (14 pages, 1234 bytes).\n");
  // TeX ends with code 1 after errors: the errors say it.
  Ended(CHILD_END_EXIT, 1);
  ShowRunOutcome();
  EXPECT_EQ(MessageLine(), "main.tex: 1 error, 1 warning, 14 pages (Alt+F9)");

  // A crash is said beside the summary.
  NoteRunStart("latex main.tex", dir.File("main.tex").c_str());
  dir.Write("main.log", "(./main.tex)\nOutput written on main.dvi (1 page, 12 bytes).\n");
  Ended(CHILD_END_SIGNAL, 9);
  ShowRunOutcome();
  EXPECT_EQ(MessageLine(), "main.tex: no problems, 1 page; latex ended with signal 9");
}

}  // namespace
