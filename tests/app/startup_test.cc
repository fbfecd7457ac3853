/*
 * Runs the editor from start-up to exit against a memory console and checks the exit code, the
 * printed messages, the console and the launcher block. Keys and steps are queued on the console
 * before the run, because RunEditor returns only when the editor has ended. The block works in
 * both directions: a test sets its restart flag before the run and reads it again afterwards.
 * Values settled at start-up, such as ProfilePath and the pending files, are read through global
 * functions after the run.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "config/profile.h"
#include "core/console/memory_console.h"
#include "core/launcher_block.h"
#include "core/varstore.h"
#include "storage/temp_files.h"
#include "tests/support/run_editor.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_block.h"

namespace {

// Puts the program's name in front, so that tests list only the arguments that follow it.
EditorResult RunEditor(std::vector<std::string> words, MemoryConsole& console) {
  words.insert(words.begin(), "pw.ovl");
  return RunEditorWords(std::move(words), &console);
}

TEST(Startup, WithoutTheBlockTheEditorRefusesToRun) {
  const char* refusal = "Penwright Error 0x100c: Communication corrupt: pw <-> pw.ovl\n";
  for (std::string arg : {"", "/pw", "/pw=abc", "/pw=99999", "/pw=-1"}) {
    MemoryConsole console(25, false);
    // The empty case passes no argument at all, not an empty word.
    std::vector<std::string> words;
    if (!arg.empty()) words.push_back(arg);
    EditorResult run = RunEditor(words, console);
    EXPECT_EQ(run.code, 0) << arg;
    EXPECT_EQ(run.output, refusal) << arg;
    EXPECT_FALSE(console.open) << "the screen is never taken";
  }
}

TEST(Startup, ABlockWithWrongSignaturesIsRefused) {
  TestBlock block;
  // One flipped bit in the first byte is enough for the refusal, although the argument itself is
  // well formed.
  block.bytes()[0] ^= 1;
  MemoryConsole console(25, false);
  EditorResult run = RunEditor({block.Argument()}, console);
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.output.find("0x100c"), std::string::npos);
}

TEST(Startup, RunsUntilExitOnThePageOfItsOwnAndEndsForGood) {
  TestBlock block;
  TempDir dir;
  // Set beforehand, so that the 0 checked after the run proves that the editor cleared it.
  block.bytes()[kBlockRestartFlag] = 1;
  MemoryConsole console(25, false);
  bool drewOnPageOne = false;
  // Looks while the editor is running, since the shell's page is shown again after the exit. With
  // 25 rows, page one starts 80 * 25 = 2000 elements behind the start of the text buffer.
  console.Then([&] {
    drewOnPageOne = console.shownPage == 1 && ScreenGetInfo()->writePage ==
                                                  ScreenGetInfo()->textBuffer + 80 * 25;
  });
  console.Key(KEY_ESC).Key(KEY_ALT_F4);
  EditorResult run = RunEditor({block.Argument(), "/I=" + dir.File("pw.ini"), "/x"}, console);
  EXPECT_EQ(run.code, 0);
  // The unknown option is reported and skipped; it does not stop the start.
  EXPECT_EQ(run.output, "Penwright Error 0x100a: Ignoring illegal option or parameter: '/x'\n"
                        "Penwright Error 0x3007: Profile not found: '" +
                            dir.File("pw.ini") + "'\n");
  EXPECT_TRUE(drewOnPageOne);
  EXPECT_EQ(console.shownPage, 0) << "the shell's screen is back";
  EXPECT_FALSE(console.open);
  EXPECT_EQ(block.bytes()[kBlockRestartFlag], 0);
  EXPECT_STREQ(ProfilePath(), dir.File("pw.ini").c_str());
}

TEST(Startup, StartValuesComeFromTheProgramAndTheEnvironment) {
  TestBlock block;
  MemoryConsole console(25, false);
  console.Key(KEY_ALT_F4);
  // Given without a final slash, to show that TempDirectory adds one.
  setenv("TMP", "/var/tmp", 1);
  EditorResult run = RunEditor({block.Argument()}, console);
  unsetenv("TMP");
  std::string home = HomeDirectory();
  // Must stop the test here, because back() on an empty string is undefined.
  ASSERT_FALSE(home.empty());
  EXPECT_EQ(home.back(), '/');
  EXPECT_EQ(std::string(ProfilePath()), home + "pw.ini");
  EXPECT_EQ(std::string(HelpFilePath()), home + "pw.hlp");
  EXPECT_STREQ(TempDirectory(), "/var/tmp/");
  EXPECT_STREQ(VarGetString(kVarInitialDirectory), "") << "an empty initial directory is the start directory";
}

TEST(Startup, ATooSmallScreenOrNoTerminalEndsTheStartWithCodeOne) {
  // The memory console stands in for a terminal whose Open refuses.
  class RefusingConsole : public MemoryConsole {
   public:
    RefusingConsole(bool none, bool dumb) : MemoryConsole(25, false), none_(none), dumb_(dumb) {}
    bool Open(int&) override { return false; }
    bool NoTerminal() const override { return none_; }
    bool NotFullScreen() const override { return dumb_; }

   private:
    bool none_, dumb_;
  };
  struct Case {
    bool noTerminal, dumb;
    const char* message;
  };
  // With both flags false the general video message appears; either flag alone selects its own
  // text.
  for (const Case& c :
       {Case{false, false, "Penwright Error 0x1001: Video mode not supported\n"},
        Case{true, false,
             "Penwright Error 0x100d: No terminal: Penwright runs in a terminal of at least "
             "80 x 24\n"},
        Case{false, true,
             "Penwright Error 0x100e: Penwright needs a full-screen terminal (TERM names none)\n"}}) {
    TestBlock block;
    RefusingConsole console(c.noTerminal, c.dumb);
    EditorResult run = RunEditor({block.Argument()}, console);
    EXPECT_EQ(run.code, 1);
    // The profile message comes first, so the profile is looked for before the console's failure
    // is reported. ProfilePath is asked after the run and gives the path this run used.
    EXPECT_EQ(run.output, "Penwright Error 0x3007: Profile not found: '" +
                              std::string(ProfilePath()) + "'\n" + c.message);
    EXPECT_EQ(block.bytes()[kBlockRestartFlag], 0);
  }
}

TEST(Startup, FileNamesOfTheCommandLineArePendingAsFullPaths) {
  TempDir dir;
  // The relative names on the command line are completed from this directory, which makes dir.File
  // the expected full path.
  ScopedCwd here(dir.path());
  ASSERT_TRUE(here.changed());
  struct Case {
    bool restarting;  // the launcher's block says it restarts the editor
    bool restart;
    std::vector<std::string> pending;
  };
  // The word qbrr73 counts as the restart marker only when the block's flag is set. Otherwise it
  // is a file name like the others, so three files are pending instead of two, in the order given.
  for (const Case& c : {Case{false, false, {"a.tex", "qbrr73", "b.tex"}},
                        Case{true, true, {"a.tex", "b.tex"}}}) {
    TestBlock block;
    block.bytes()[kBlockRestartFlag] = c.restarting;
    MemoryConsole console(25, false);
    // No file exists: each is declined when start-up offers to create it.
    for (size_t i = 0; i < c.pending.size(); ++i) console.Key(KEY_ESC);
    console.Key(KEY_ALT_F4);
    RunEditor({block.Argument(), "/I=" + dir.File("pw.ini"), "a.tex", "qbrr73", "b.tex"}, console);
    EXPECT_EQ(IsRestart(), c.restart);
    ASSERT_EQ(PendingFileCount(), static_cast<int>(c.pending.size()));
    for (size_t i = 0; i < c.pending.size(); ++i) {
      EXPECT_EQ(PendingFile(static_cast<int>(i)), dir.File(c.pending[i]));
    }
  }
}

}  // namespace
