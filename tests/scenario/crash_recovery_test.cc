// An editor that dies without ending in order (kill -9, power loss) after
// an idle moment, and the next start that offers its unsaved edits back.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"
#include "core/varstore.h"
#include "shell/state_keeper.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/undo.h"
#include "tests/support/run_editor.h"
#include "tests/support/scenario_fixture.h"
#include "tests/support/test_block.h"

namespace {

using Strings = std::vector<std::string>;

Strings Lines() {
  Strings lines;
  for (uint32_t i = 0; i <= Arena.lastLine; ++i) {
    TextLine text;
    GetLine(static_cast<uint16_t>(i), &text);
    lines.push_back(TextBytes(text));
  }
  return lines;
}

class CrashRecoveryTest : public ScenarioFixture {
 protected:
  void SetUp() override {
    ScenarioFixture::SetUp();
    dir.Write("a.tex", "a0\r\na1\r\n");
  }

  std::vector<std::string> Arguments(const Strings& files) {
    Strings words = {"pw.ovl", block.Argument(), "/I=" + dir.File("pw.ini")};
    words.insert(words.end(), files.begin(), files.end());
    return words;
  }

  // In a child process: opens a.tex, types on two lines, waits idle for
  // idleTicks and then dies at once, as kill -9 ends it. Returns the
  // child's exit code (0 when every check in it held).
  int TypeAndDie(uint32_t idleTicks) {
    return InChild([idleTicks](MemoryConsole& console) {
      console.Keys("X").Key(KEY_DOWN).Keys("Y");
      // While keys come nothing is written.
      console.Then([] {
        if (VarGet(kVarEditsImage, nullptr)) _exit(2);
      });
      console.Idle(idleTicks);
      console.Then([] { _exit(0); });
    });
  }

  // Runs the editor on a.tex in a child process with the script; returns
  // the child's exit code (3: the script ran out).
  int InChild(const std::function<void(MemoryConsole&)>& script) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
      MemoryConsole console(25, false);
      script(console);
      console.OnExhausted([]() -> bool { _exit(3); });
      Strings words = Arguments({dir.File("a.tex")});
      std::vector<char*> argv;
      for (std::string& w : words) argv.push_back(w.data());
      EditorRun(static_cast<int>(argv.size()), argv.data(), &console);
      _exit(1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  int Run(const std::function<void(MemoryConsole&)>& script) {
    MemoryConsole console(25, false);
    script(console);
    console.Key(KEY_ALT_F4);
    Strings words = Arguments({});
    int code = RunEditorWords(words, &console).code;
    return code;
  }

  // The temporary files left in the folder.
  Strings TempFiles() {
    Strings names;
    DIR* folder = opendir(dir.path().c_str());
    while (dirent* entry = folder ? readdir(folder) : nullptr) {
      std::string name = entry->d_name;
      if (name.rfind("pw0", 0) == 0 && name.size() == 12) names.push_back(name);
    }
    if (folder) closedir(folder);
    return names;
  }
};

TEST_F(CrashRecoveryTest, YesBringsBackTheEditsOfAnEditorKilledAfterAnIdleMomentWithTheirUndo) {
  ASSERT_EQ(TypeAndDie(kIdleWriteTicks + 2), 0);
  EXPECT_EQ(dir.Read("a.tex"), "a0\r\na1\r\n") << "the document itself is not touched";

  std::string question;
  Strings seen;
  bool modified = false;
  Run([&](MemoryConsole& console) {
    console.Then([&] {
      for (int row = 0; row < 25; ++row) question += console.Text(row) + "\n";
    });
    console.Key(KEY_RETURN);  // Yes, the default button
    console.Then([&] {
      seen = Lines();
      modified = BufferFlags & BUF_MODIFIED;
    });
    auto look = [&] {
      std::string text;
      for (const std::string& line : Lines()) text += line + "|";
      seen.push_back(text);
    };
    console.Key(KEY_CTRL_BACKSPACE).Then(look);
    console.Key(KEY_CTRL_BACKSPACE).Then(look);
    console.Then([] { BufferFlags &= ~BUF_MODIFIED; });
  });
  EXPECT_NE(question.find("a.tex"), std::string::npos) << question;
  EXPECT_NE(question.find("Recover them?"), std::string::npos) << question;
  EXPECT_TRUE(modified) << "the recovered text is not saved yet";
  EXPECT_EQ(seen, Strings({"Xa0", "aY1", "Xa0|a1|", "a0|a1|"})) << "each edit is undone in turn";
  EXPECT_EQ(TempFiles(), Strings()) << "no temporary file outlives the next run";
}

// A request to end (SIGTERM) while a box waits for an answer: the box
// closes, the edits are written without any idle moment, and the editor
// ends with 128 + 15.
TEST_F(CrashRecoveryTest, ARequestToEndWhileABoxIsOpenWritesTheEditsAndEnds) {
  EXPECT_EQ(InChild([](MemoryConsole& console) {
              console.Keys("X").Key(KEY_ALT_F4);  // "Do you really want to exit?"
              console.Then([] { ConsoleRequestQuit(SIGTERM); }).Idle(1);
            }),
            128 + SIGTERM);
  EXPECT_EQ(dir.Read("a.tex"), "a0\r\na1\r\n");
  Strings seen;
  Run([&](MemoryConsole& console) {
    console.Key(KEY_RETURN).Then([&] {
      seen = Lines();
      BufferFlags &= ~BUF_MODIFIED;
    });
  });
  EXPECT_EQ(seen, Strings({"Xa0", "a1"}));
  EXPECT_EQ(TempFiles(), Strings());
}

// The file changed on disk after the crash: the recovered edits keep the
// file as their run read it, so that saving them asks before overwriting.
TEST_F(CrashRecoveryTest, RecoveredEditsRememberTheFileAsTheirRunReadIt) {
  ASSERT_EQ(TypeAndDie(kIdleWriteTicks + 2), 0);
  dir.Write("a.tex", "changed by another program\r\n");
  int64_t size = -2;
  Run([&](MemoryConsole& console) {
    console.Key(KEY_RETURN).Then([&] {
      size = BufferStamp.size;
      BufferFlags &= ~BUF_MODIFIED;
    });
  });
  EXPECT_EQ(size, 8) << "the eight bytes the dead run had read";
}

// Save & Exit that cannot save, and Yes to "Do you really want to exit?":
// the editor ends in order, but keeps the edits for the next start.
TEST_F(CrashRecoveryTest, AFailedSaveAndExitKeepsTheEditsForTheNextStart) {
  std::string refused, asked;
  auto screen = [](MemoryConsole& console, std::string& into) {
    for (int row = 0; row < 25; ++row) into += console.Text(row) + "\n";
  };
  int code = InChild([&](MemoryConsole& console) {
    // Made read-only once it is loaded, so that it may still be edited.
    std::string path = dir.File("a.tex");
    console.Keys("X").Then([path] { chmod(path.c_str(), 0444); }).Key(KEY_SHIFT_F4);
    console.Then([&] { screen(console, refused); }).Keys("n");  // not over the read-only file
    console.Then([&] {
      screen(console, asked);
      if (refused.find("is read-only.") == std::string::npos) _exit(4);
      if (asked.find("Do you really want to exit?") == std::string::npos) _exit(5);
    });
    console.Keys("y");
  });
  EXPECT_EQ(code, 1) << "the editor ended in order";
  EXPECT_EQ(dir.Read("a.tex"), "a0\r\na1\r\n");
  Strings seen;
  std::string question;
  Run([&](MemoryConsole& console) {
    console.Then([&] { screen(console, question); }).Key(KEY_RETURN);
    console.Then([&] {
      seen = Lines();
      BufferFlags &= ~BUF_MODIFIED;
    });
  });
  EXPECT_NE(question.find("Recover them?"), std::string::npos) << question;
  EXPECT_EQ(seen, Strings({"Xa0", "a1"}));
  EXPECT_EQ(TempFiles(), Strings());
}

TEST_F(CrashRecoveryTest, AnImageThatIsGoneIsNotOfferedAndTheFileComesFromDisk) {
  ASSERT_EQ(TypeAndDie(kIdleWriteTicks + 2), 0);
  for (const std::string& name : TempFiles()) std::remove(dir.File(name).c_str());
  Strings seen;
  Run([&](MemoryConsole& console) { console.Then([&] { seen = Lines(); }); });
  EXPECT_EQ(seen, Strings({"a0", "a1"})) << "no question took a key";
}

TEST_F(CrashRecoveryTest, NoDeletesTheImageAndTheFileComesFromDisk) {
  ASSERT_EQ(TypeAndDie(kIdleWriteTicks + 2), 0);
  EXPECT_FALSE(TempFiles().empty());
  Strings seen;
  bool modified = true;
  Run([&](MemoryConsole& console) {
    console.Keys("n");
    console.Then([&] {
      seen = Lines();
      modified = BufferFlags & BUF_MODIFIED;
    });
  });
  EXPECT_EQ(seen, Strings({"a0", "a1"}));
  EXPECT_FALSE(modified);
  EXPECT_EQ(TempFiles(), Strings());
}

TEST_F(CrashRecoveryTest, EscBringsTheEditsBackRatherThanThrowingThemAway) {
  ASSERT_EQ(TypeAndDie(kIdleWriteTicks + 2), 0);
  Strings seen;
  bool modified = false;
  Run([&](MemoryConsole& console) {
    console.Key(KEY_ESC);
    console.Then([&] {
      seen = Lines();
      modified = BufferFlags & BUF_MODIFIED;
      BufferFlags &= ~BUF_MODIFIED;
    });
  });
  EXPECT_EQ(seen, Strings({"Xa0", "aY1"}));
  EXPECT_TRUE(modified) << "the edits are there, not yet saved";
}

TEST_F(CrashRecoveryTest, AnEditorKilledWhileTypingLeavesNothingToOfferAndNothingBehind) {
  // Killed before the idle moment: the edits of the last seconds are lost,
  // but the next start asks nothing, shows the file from disk, and no
  // temporary file of the dead run stays.
  ASSERT_EQ(TypeAndDie(kIdleWriteTicks / 2), 0);
  Strings seen;
  Run([&](MemoryConsole& console) { console.Then([&] { seen = Lines(); }); });
  EXPECT_EQ(seen, Strings({"a0", "a1"}));
  EXPECT_EQ(TempFiles(), Strings());
}

}  // namespace
