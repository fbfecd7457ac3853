// The file slots across the editor's starts: the files of the command line,
// a second start after a normal exit, and the restart after a hand-over.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"
#include "core/launcher_block.h"
#include "core/varstore.h"
#include "editor/file_slots.h"
#include "editor/save_command.h"
#include "editor/slot_switching.h"
#include "editor/view.h"
#include "launcher/restart_args.h"
#include "shell/hand_over.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/undo.h"
#include "tests/support/run_editor.h"
#include "tests/support/scenario_fixture.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/test_block.h"

namespace {

using Strings = std::vector<std::string>;

Strings Lines() {
  Strings lines;
  for (uint32_t i = 0; i <= Arena.lastLine; ++i) {
    TextLine text;
    GetLine(i, &text);
    lines.push_back(TextBytes(text));
  }
  return lines;
}

// What the shell does for the File menu's Next.
bool Next() {
  SaveViewState();
  return NextFile();
}

class SlotsStartupTest : public ScenarioFixture {
 protected:
  // Runs the editor with the words after the block's argument and the
  // profile; script fills the console, then the editor is left.
  int Run(Strings words, const std::function<void(MemoryConsole&)>& script,
          bool withProfile = true) {
    MemoryConsole console(25, false);
    script(console);
    console.Key(KEY_ALT_F4);
    words.insert(words.begin(), {"pw.ovl", block.Argument()});
    if (withProfile) words.push_back("/I=" + profile());
    EditorResult result = RunEditorWords(std::move(words), &console);
    output = result.output;
    return result.code;
  }
  // The same with steps run one after another.
  int Run(Strings words, const std::vector<std::function<void()>>& steps) {
    return Run(words, [&](MemoryConsole& console) {
      for (const auto& step : steps) console.Then(step);
    });
  }
  std::string File(const std::string& name, const std::string& text) {
    dir.Write(name, text);
    return dir.File(name);
  }
  std::string profile() const { return dir.File("pw.ini"); }

  std::string output;
};

// The rows of the message box on the screen, trimmed.
Strings BoxRows(MemoryConsole& console) {
  Strings rows;
  for (int y = 1; y < console.Rows() - 1; ++y) {
    std::string row = console.Text(y);
    size_t first = row.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    rows.push_back(row.substr(first, row.find_last_not_of(' ') - first + 1));
  }
  return rows;
}

bool HasRowWith(const Strings& rows, const std::string& text) {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST_F(SlotsStartupTest, NamesNoSlotIsLeftForAreNamedInTheNoSlotsMessage) {
  ScopedCwd here(dir.path());
  ASSERT_TRUE(here.changed());
  Strings names;
  for (int i = 1; i <= 22; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%02d.tex", i);
    names.push_back(name);
    File(name, std::string("text of ") + name + "\r\n");
  }
  Strings paths, shown, box;
  uint16_t current = 99;
  EXPECT_EQ(Run(names,
                [&](MemoryConsole& console) {
                  console.Then([&] { box = BoxRows(console); }).Key(KEY_RETURN);
                  console.Then([&] {
                    for (int s = 0; s < kFileSlots; ++s) paths.push_back(SlotPath(s));
                    shown = Lines();
                    current = currentSlot;
                  });
                }),
            0);
  ASSERT_EQ(paths.size(), 20u);
  for (int s = 0; s < kFileSlots; ++s) EXPECT_EQ(paths[s], dir.File(names[s])) << s;
  EXPECT_EQ(current, 19);
  EXPECT_EQ(shown, Strings({"text of f20.tex"}));
  EXPECT_TRUE(HasRowWith(box, "There are no more free slots.")) << ::testing::PrintToString(box);
  EXPECT_TRUE(HasRowWith(box, "Not opened: f21.tex, f22.tex")) << ::testing::PrintToString(box);

  // The next start finds the 20 slots in use: a new name is not opened. Its
  // long path is shortened so that the box and its button fit the screen.
  box.clear();
  std::string longName = "new-" + std::string(200, 'x') + ".tex";
  File(longName, "new\r\n");
  EXPECT_EQ(Run({longName},
                [&](MemoryConsole& console) {
                  console.Then([&] { box = BoxRows(console); }).Key(KEY_RETURN);
                }),
            0);
  std::string line = "Not opened: " + dir.File(longName);
  EXPECT_TRUE(HasRowWith(box, line.substr(0, 30))) << ::testing::PrintToString(box);
  EXPECT_TRUE(HasRowWith(box, "...xxxx") && HasRowWith(box, "xxxxxxxxxxxx.tex"))
      << ::testing::PrintToString(box);
  EXPECT_TRUE(HasRowWith(box, "OK")) << ::testing::PrintToString(box);
}

TEST_F(SlotsStartupTest, AWorkingDirectoryTooDeepToNameIsReported) {
  ScopedCwd here(dir.path());
  ASSERT_TRUE(here.changed());
  // 25 folders of 200 characters: a path longer than the editor can hold.
  const std::string part(200, 'd');
  int depth = 0;
  for (; depth < 25; ++depth) {
    if (mkdir(part.c_str(), 0700) != 0 || chdir(part.c_str()) != 0) break;
  }
  ASSERT_EQ(depth, 25);
  Strings first, second;
  std::string name;
  Run({"paper.tex"}, [&](MemoryConsole& console) {
    console.Then([&] { first = BoxRows(console); }).Key(KEY_RETURN);
    console.Then([&] { second = BoxRows(console); }).Key(KEY_RETURN);
    console.Then([&] { name = BufferDisplayName(); });
  });
  EXPECT_TRUE(HasRowWith(first, "cannot name the working directory"))
      << ::testing::PrintToString(first);
  EXPECT_TRUE(HasRowWith(second, "paper.tex")) << ::testing::PrintToString(second);
  EXPECT_EQ(name, "<untitled>");
  for (; depth > 0; --depth) {
    if (chdir("..") != 0 || rmdir(part.c_str()) != 0) break;
  }
  EXPECT_EQ(depth, 0) << "the folders are removed again";
}

TEST_F(SlotsStartupTest, ANameGivenTwiceBecomesCurrentAgain) {
  ScopedCwd here(dir.path());
  File("a.tex", "a\r\n");
  File("b.tex", "b\r\n");
  Strings paths;
  uint16_t current = 99, previous = 99;
  Strings shown;
  Run({"a.tex", "b.tex", "./a.tex"}, {[&] {
        for (int s = 0; s < 3; ++s) paths.push_back(SlotPath(s));
        current = currentSlot;
        previous = previousSlot;
        shown = Lines();
      }});
  EXPECT_EQ(paths, Strings({dir.File("a.tex"), dir.File("b.tex"), ""}));
  EXPECT_EQ(current, 0);
  EXPECT_EQ(previous, 1);
  EXPECT_EQ(shown, Strings({"a"}));
}

TEST_F(SlotsStartupTest, WithoutFilesOrProfileTheBufferIsUntitled) {
  std::string name;
  bool pseudo = false;
  Run({}, {[&] {
        name = BufferDisplayName();
        pseudo = BufferFlags & BUF_PSEUDO_FILE;
      }});
  EXPECT_EQ(name, "<untitled>");
  EXPECT_TRUE(pseudo);
}

TEST_F(SlotsStartupTest, ASecondStartReopensTheFilesFromDiskWithTheirCursors) {
  std::string a = File("a.tex", "a0\r\na1\r\na2\r\n");
  std::string b = File("b.tex", "b0\r\nb1\r\nb2\r\nb3\r\n");
  Run({a, b}, {[&] {
        GotoPosition(0, 0, 1, 3);
        ASSERT_TRUE(Next());
        GotoPosition(0, 0, 2, 2);
        ASSERT_TRUE(Next());
        GotoPosition(0, 0, 3, 0);  // kept by the exit's profile
      }});
  // Changed behind the editor's back: the next start reads it from disk,
  // without asking, since no virtual file survives a normal exit.
  File("a.tex", "new a0\r\nnew a1\r\nnew a2\r\n");

  std::vector<std::string> seen;
  auto look = [&] {
    seen.push_back(std::string(BufferFullName()) + " " + std::to_string(View.cursorColumn) + "," +
                   std::to_string(View.cursorLine) + " " + Lines()[0]);
  };
  EXPECT_EQ(Run({}, {look, [] { ASSERT_TRUE(Next()); }, look}), 0);
  EXPECT_EQ(output, "");
  EXPECT_EQ(seen, Strings({b + " 3,0 b0", a + " 2,2 new a0"}));
}

TEST_F(SlotsStartupTest, PlusLineOpensEachNameAtItsLine) {
  std::string text;
  for (int i = 1; i <= 60; ++i) text += "line " + std::to_string(i) + "\r\n";
  std::string a = File("a.tex", text);
  std::string b = File("b.tex", "b1\r\nb2\r\nb3\r\n");
  std::vector<std::string> seen;
  auto look = [&] {
    TextLine line;
    GetLine(View.cursorLine, &line);
    bool visible =
        View.topLine <= View.cursorLine && View.cursorLine < View.topLine + View.textRows;
    seen.push_back(TextBytes(line) + " col " + std::to_string(View.cursorColumn) +
                   (visible ? "" : " hidden"));
  };
  // A line past the end of b is its last line; a's line waits in its slot.
  Run({"+40", a, "+9", b}, {look, [] { ASSERT_TRUE(Next()); }, look});
  EXPECT_EQ(seen, Strings({"b3 col 0", "line 40 col 0"}));
  // The next start finds both in their slots: the name and its line move
  // the kept cursor; after the last name "+LINE" is for the file shown.
  seen.clear();
  Run({"+2", b, a, "+7"}, {look, [] { ASSERT_TRUE(Next()); }, look});
  EXPECT_EQ(seen, Strings({"line 7 col 0", "b2 col 0"}));
  EXPECT_EQ(output, "");
}

TEST_F(SlotsStartupTest, AViewBeyondLine65535SurvivesASwitchAndARestart) {
  std::string text;
  for (int i = 0; i < 70000; ++i) text += "\\item " + std::to_string(i) + "\r\n";
  std::string big = File("big.tex", text);
  std::string small = File("small.tex", "s0\r\ns1\r\n");
  std::vector<std::string> seen;
  auto look = [&] {
    seen.push_back(std::string(BufferFullName()) + " " + std::to_string(View.cursorLine) + " top " +
                   std::to_string(View.topLine) + " mark " + std::to_string(View.markLine) + " " +
                   TextBytes(LineBuffer));
  };
  Run({small, big}, {[&] {
                       GotoPosition(0, 69990, 4, 69995);
                       View.markLine = 66000;
                       ASSERT_TRUE(Next());
                       ASSERT_TRUE(Next());
                     },
                     look});
  EXPECT_EQ(Run({}, {look}), 0);
  EXPECT_EQ(output, "");
  EXPECT_EQ(seen, Strings({big + " 69995 top 69990 mark 66000 \\item 69995",
                           big + " 69995 top 69990 mark 66000 \\item 69995"}));
}

// The hand-over replaces the editor by the child program, so nothing of the
// exit runs: the child process ends at once, as exec would end the editor.
TEST_F(SlotsStartupTest, ARestartAfterAHandOverRestoresEverySlot) {
  std::string a = File("a.tex", "a0\r\na1\r\na2\r\n");
  std::string b = File("b.tex", "b0\r\nb1\r\nb2\r\n");
  std::string c = File("c.tex", "c0\r\nc1\r\nc2\r\n");
  std::fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    MemoryConsole console(25, false);
    // c is current: a letter typed at its start, the cursor a line down.
    // Each switch saves the change when it asks (Return: Yes); the idle
    // tick after the answer keeps the next keys out of the question's way.
    console.Keys("X").Key(KEY_DOWN);
    console.Then([] {
      if (!Next()) _exit(2);
    });
    console.Key(KEY_RETURN).Idle(1);
    // a: two changes, two undo steps.
    console.Key(KEY_DOWN).Keys("Y").Key(KEY_DOWN).Keys("Z");
    console.Then([] {
      if (!Next()) _exit(3);
    });
    console.Key(KEY_RETURN).Idle(1);
    // b: only the cursor moves; then the hand-over.
    console.Key(KEY_DOWN).Key(KEY_RIGHT);
    console.Then([] { _exit(SaveStateForHandOver(0) ? 0 : 4); });
    console.OnExhausted([]() -> bool { _exit(5); });
    std::string blockArg = block.Argument(), profileArg = "/I=" + profile();
    char* argv[] = {const_cast<char*>("pw.ovl"),
                    blockArg.data(),
                    profileArg.data(),
                    const_cast<char*>(a.c_str()),
                    const_cast<char*>(b.c_str()),
                    const_cast<char*>(c.c_str()),
                    nullptr};
    EditorRun(6, argv, &console);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "step " << WEXITSTATUS(status) << " failed";

  uint8_t* bytes = block.bytes();
  EXPECT_EQ(bytes[kBlockRestartFlag], 1);
  EXPECT_EQ(bytes[kBlockRequestOnReturn], 0);
  std::string restart(reinterpret_cast<char*>(bytes + kBlockRestartArgs));
  EXPECT_EQ(restart, "qbrr73 /i" + profile());

  // As the launcher does: the same block, the arguments it found there.
  std::vector<std::string> seen;
  auto look = [&] {
    std::string text;
    for (const std::string& line : Lines()) text += line + "|";
    seen.push_back(std::string(BufferFullName()) + " " + std::to_string(View.cursorColumn) + "," +
                   std::to_string(View.cursorLine) + " " + text);
  };
  auto history = [&] { seen.back() += CanUndo() ? " history" : " no history"; };
  bool exitAsked = false;
  auto script = [&](MemoryConsole& console) {
    console.Then(look).Then(history);
    console.Then([] { ASSERT_TRUE(Next()); }).Then(look).Then(history);
    console.Key(KEY_CTRL_BACKSPACE).Then(look).Then(history);
    // The undone change is not saved (No) on the way to a: c keeps it.
    console.Then([] { ASSERT_TRUE(Next()); }).Keys("n").Then(look);
    console.Key(KEY_CTRL_BACKSPACE).Key(KEY_CTRL_BACKSPACE).Then(look).Then(history);
    console.Then([] { BufferFlags &= ~BUF_MODIFIED; });
    // The exit asks about c's unsaved change: Yes discards it.
    console.Key(KEY_ALT_F4)
        .Then([&] { exitAsked = HasRowWith(BoxRows(console), "c.tex'?"); })
        .Keys("y");
  };
  EXPECT_EQ(Run(SplitRestartArgs(restart), script, false), 0);
  EXPECT_EQ(output, "");
  EXPECT_EQ(seen, Strings({
                      b + " 1,1 b0|b1|b2| no history",
                      c + " 1,1 Xc0|c1|c2| history",
                      c + " 0,0 c0|c1|c2| no history",
                      a + " 2,2 a0|Ya1|aZ2|",
                      a + " 0,1 a0|a1|a2| no history",
                  }));
  EXPECT_EQ(dir.Read("c.tex"), "Xc0\r\nc1\r\nc2\r\n") << "undone, not saved";
  EXPECT_TRUE(exitAsked);
}

TEST_F(SlotsStartupTest, AHandOverWritesTheImageASaveLeftOwed) {
  std::string a = File("a.tex", "a0\r\na1\r\n");
  std::fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    MemoryConsole console(25, false);
    // A change, saved: the image of the saved text is owed, and the one on
    // disk holds the text as loaded. Then the cursor moves and the editor
    // hands over.
    console.Keys("X").Key(KEY_DOWN);
    console.Then([] {
      if (!SaveFile(SAVE_ALWAYS)) _exit(2);
    });
    console.Key(KEY_RIGHT);
    console.Then([] {
      if (!SaveStateForHandOver(0)) _exit(3);
      struct stat image;
      const char* path = VarGetString(kVarSlotVirtualFile + currentSlot);
      _exit(stat(path, &image) == 0 && image.st_size > 0 ? 0 : 4);
    });
    console.OnExhausted([]() -> bool { _exit(5); });
    std::string blockArg = block.Argument(), profileArg = "/I=" + profile();
    char* argv[] = {const_cast<char*>("pw.ovl"), blockArg.data(), profileArg.data(),
                    const_cast<char*>(a.c_str()), nullptr};
    EditorRun(4, argv, &console);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "step " << WEXITSTATUS(status) << " failed";
  EXPECT_EQ(dir.Read("a.tex"), "Xa0\r\na1\r\n");

  std::string restart(reinterpret_cast<char*>(block.bytes() + kBlockRestartArgs));
  Strings seen;
  bool history = false;
  EXPECT_EQ(Run(
                SplitRestartArgs(restart),
                [&](MemoryConsole& console) {
                  console.Then([&] {
                    for (const std::string& line : Lines()) seen.push_back(line);
                    seen.push_back(std::to_string(View.cursorColumn) + "," +
                                   std::to_string(View.cursorLine));
                    history = CanUndo();
                  });
                },
                false),
            0);
  EXPECT_EQ(output, "");
  EXPECT_EQ(seen, Strings({"Xa0", "a1", "2,1"}));
  EXPECT_TRUE(history) << "the saved change can be undone after the restart";
}

TEST_F(SlotsStartupTest, AHandOverThatCannotHappenLeavesTheBlockAlone) {
  std::string a = File("a.tex", "a0\r\na1\r\n");
  uint8_t* bytes = block.bytes();
  bool refused = true, done = false;
  Run({a}, [&](MemoryConsole& console) {
    // A change stored (the cursor left its line), so the save asks.
    console.Keys("X").Key(KEY_DOWN);
    console.Then([&] { refused = !SaveStateForHandOver(RUN_REQUEST_ON_RETURN); });
    console.Key(KEY_ESC).Idle(1);  // the save question: Cancel
    console.Then([&] {
      refused = refused && bytes[kBlockRestartFlag] == 0 && bytes[kBlockRestartArgs] == 0;
      done = SaveStateForHandOver(RUN_REQUEST_ON_RETURN);
    });
    console.Key(KEY_RETURN).Idle(1);  // Yes
  });
  EXPECT_TRUE(refused);
  EXPECT_TRUE(done);
  EXPECT_EQ(dir.Read("a.tex"), "Xa0\r\na1\r\n");
  EXPECT_EQ(bytes[kBlockRequestOnReturn], 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + kBlockRestartArgs)),
            "qbrr73 /i" + profile());

  // A profile path the block's 126 characters cannot name.
  std::string deep = dir.path() + "/" + std::string(120, 'p');
  bytes[kBlockRestartArgs] = 0;
  bool tooLong = false;
  Run({a, "/I=" + deep + "/pw.ini"}, {[&] { tooLong = !SaveStateForHandOver(0); }});
  EXPECT_TRUE(tooLong);
  EXPECT_EQ(bytes[kBlockRestartArgs], 0);
}

}  // namespace
