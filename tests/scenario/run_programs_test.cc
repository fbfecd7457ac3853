// Running programs inside the whole editor on the memory console: the
// pseudo-file refusal, and a command processor that cannot be started,
// which ends the editor for the launcher to restart it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "config/expand_template.h"
#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"
#include "core/launcher_block.h"
#include "core/varstore.h"
#include "editor/load_document.h"
#include "shell/run_command.h"
#include "shell/run_programs.h"
#include "storage/buffer.h"
#include "tests/support/run_editor.h"
#include "tests/support/scenario_fixture.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/test_block.h"

namespace {

using Strings = std::vector<std::string>;

// Rows are joined with line breaks, so a search in the result finds a message only if it stands
// whole on one row.
std::string ScreenText(MemoryConsole& console) {
  std::string text;
  for (int y = 0; y < console.Rows(); ++y) text += console.Text(y) + "\n";
  return text;
}

class RunProgramsTest : public ScenarioFixture {
 public:
  void SetUp() override {
    ScenarioFixture::SetUp();
    dir.Write("paper.tex", "\\relax\n");
  }

  // The editor on the words' files with the script, then Alt+F4.
  int Run(Strings words, const std::function<void(MemoryConsole&)>& script) {
    MemoryConsole console(25, false);
    script(console);
    console.Key(KEY_ALT_F4);
    words.insert(words.begin(), {"pw.ovl", block.Argument()});
    words.push_back("/I=" + dir.File("pw.ini"));
    int code = RunEditorWords(words, &console).code;
    return code;
  }
};

TEST_F(RunProgramsTest, ThePseudoFileIsRefusedAndNothingRuns) {
  ScopedCwd here(dir.path());
  // Starts as "unset" so that the empty string expected below proves the last step ran.
  std::string screen, lastTexFile = "unset";
  EXPECT_EQ(Run({},
                [&](MemoryConsole& console) {
                  // The refusal box waits for input inside this call, so the next step sees it on
                  // the screen and Return closes it.
                  console.Then([] { TexRunCommand(0); });
                  console.Then([&] { screen = ScreenText(console); }).Key(KEY_RETURN);
                  console.Then([&] { lastTexFile = VarGetString(kVarLastTexFile); });
                }),
            0);
  EXPECT_NE(screen.find("Pseudo files may not be handled"), std::string::npos) << screen;
  EXPECT_EQ(lastTexFile, "");
  EXPECT_EQ(block.bytes()[kBlockRestartFlag], 0);
}

// The hand-over replaces the editor, so it runs in a child process.
TEST_F(RunProgramsTest, AProcessorThatCannotStartIsReportedAndTheLauncherRestartsTheEditor) {
  ScopedCwd here(dir.path());
  dir.Write("not-a-program", "plain text\n");
  struct Case {
    std::string processor;
    const char* message;
  } cases[] = {
      {dir.File("not-a-program"), "Something's wrong, I tried to execute"},
      {dir.File("missing"), "Error executing overlay:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.processor);
    // Output still buffered at the fork would be written by both processes.
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit, so it never runs the parent's teardown. Its status
    // tells the outcome: 3 the editor returned, 4 RunCommand returned, 5 the input ran out, 0 the
    // expected end after the message.
    if (child == 0) {
      setenv("COMSPEC", c.processor.c_str(), 1);
      Run({"paper.tex"}, [&](MemoryConsole& console) {
        console.Then([] {
          RunCommand("true", RUN_REQUEST_ON_RETURN);
          _exit(4);  // RunCommand returned
        });
        // The child's memory is lost to the parent, so the screen travels through a file.
        console.Then([&] { dir.Write("screen.txt", ScreenText(console)); }).Key(KEY_RETURN);
        console.OnExhausted([]() -> bool { _exit(5); });
      });
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string screen = dir.Read("screen.txt");
    EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
    EXPECT_NE(screen.find("'" + c.processor + " -c true'"), std::string::npos) << screen;
    // Restart flag set, request on return taken back.
    EXPECT_EQ(block.bytes()[kBlockRestartFlag], 1);
    EXPECT_EQ(block.bytes()[kBlockRequestOnReturn], 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block.bytes()) + kBlockDirectory), dir.path());
    // Both cases share the block; a flag left at 1 would let the second pass on the first's
    // result.
    block.bytes()[kBlockRestartFlag] = 0;
  }
}

// Alt+F5 in a child process whose command processor only writes down
// where and what it was asked to run; the screen is kept when the editor
// asks something first (each box is answered with Return).
struct Recorded {
  std::string folder, command, screen;
};

Recorded RunTexRecorded(RunProgramsTest& test, TempDir& dir, TestBlock& block,
                        const std::string& file, const std::function<void()>& before = {}) {
  dir.Write("record.sh",
            "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > '" + dir.File("record.txt") + "'\n");
  EXPECT_EQ(chmod(dir.File("record.sh").c_str(), 0755), 0);
  std::fflush(nullptr);
  pid_t child = fork();
  EXPECT_GE(child, 0);
  if (child == 0) {
    setenv("COMSPEC", dir.File("record.sh").c_str(), 1);
    test.Run({file}, [&](MemoryConsole& console) {
      console.Then([&] {
        SetMapFilePath(PW_HOME_DIR "/pw.map");
        if (before) before();
        TexRunCommand(0);
      });
      // Reached only when something was asked or nothing ran.
      console.Then([&] { dir.Write("screen.txt", ScreenText(console)); }).Key(KEY_RETURN);
      console.OnExhausted([]() -> bool { _exit(5); });
    });
    _exit(3);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  block.bytes()[kBlockRestartFlag] = 0;
  std::string record = dir.Read("record.txt");
  size_t lf = record.find('\n');
  return {record.substr(0, lf), lf == std::string::npos ? "" : record.substr(lf + 1),
          dir.Read("screen.txt")};
}

// TeX runs on the master document: the root comment of the chapter being
// edited names it, and its folder is the current directory, so nothing is
// asked.
TEST_F(RunProgramsTest, TexRunsOnTheMasterOfTheChapterWithoutAskingForTheDirectory) {
  ScopedCwd here(dir.path());
  dir.Write("main.tex", "\\documentclass{book}\\include{chapters/intro}\n");
  dir.Write("chapters/intro.tex", "%! TEX root = ../main.tex\n\\chapter{Intro}\n");
  Recorded run = RunTexRecorded(*this, dir, block, "chapters/intro.tex");
  EXPECT_EQ(run.folder, dir.path());
  EXPECT_NE(run.command.find("main.tex"), std::string::npos) << run.command;
  EXPECT_EQ(run.command.find("intro"), std::string::npos) << run.command;
  EXPECT_EQ(run.screen, "");
}

// A chapter the error viewer opened beside the slots (a pseudo file) is a
// document all the same: TeX runs on its master.
TEST_F(RunProgramsTest, TexRunsOnTheMasterOfAChapterTheViewerOpened) {
  ScopedCwd here(dir.path());
  dir.Write("main.tex", "\\documentclass{book}\\include{chapters/intro}\n");
  dir.Write("chapters/intro.tex", "%! TEX root = ../main.tex\n\\chapter{Intro}\n");
  Recorded run = RunTexRecorded(*this, dir, block, "main.tex", [&] {
    ASSERT_TRUE(LoadDocument(dir.File("chapters/intro.tex").c_str()));
    BufferFlags |= BUF_PSEUDO_FILE;
  });
  EXPECT_EQ(run.screen, "");
  EXPECT_NE(run.command.find("main.tex"), std::string::npos) << run.command;
  EXPECT_EQ(run.command.find("intro"), std::string::npos) << run.command;
}

// A root comment naming a file that is not there: the box says which, and
// TeX runs on the chapter itself.
TEST_F(RunProgramsTest, ARootCommentNamingNoFileIsReportedAndTheFileItselfRuns) {
  ScopedCwd here(dir.path());
  dir.Write("intro.tex", "%! TEX root = thesis.tex\n\\chapter{Intro}\n");
  Recorded run = RunTexRecorded(*this, dir, block, "intro.tex");
  EXPECT_NE(run.screen.find("TeX root 'thesis.tex' named in 'intro.tex' does not exist"),
            std::string::npos)
      << run.screen;
  EXPECT_NE(run.command.find(dir.File("intro.tex")), std::string::npos) << run.command;
}

}  // namespace
