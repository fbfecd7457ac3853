// Keyboard macros in the whole editor on the memory console: recording with
// the learn key, the macro-key prompt, playback on F5-F8 and the profile
// keeping the macros from one start to the next.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"
#include "core/launcher_block.h"
#include "core/varstore.h"
#include "editor/view.h"
#include "launcher/restart_args.h"
#include "macros/keyboard_macros.h"
#include "shell/hand_over.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "tests/support/run_editor.h"
#include "tests/support/scenario_fixture.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/test_block.h"
#include "ui/palette.h"

namespace {

// The memory console that also lets a test look in while the editor
// collects input without waiting, which it does at every step of a
// playback (Esc is looked for there).
class ProbeConsole : public MemoryConsole {
 public:
  ProbeConsole() : MemoryConsole(25, false) {}
  std::function<void()> onCollect;
  void Collect(bool wait) override {
    if (onCollect) onCollect();
    MemoryConsole::Collect(wait);
  }
};

constexpr KeyCode kLearn = KEY_CTRL_L;

class MacrosTest : public ScenarioFixture {
 protected:
  void SetUp() override {
    ScenarioFixture::SetUp();
    dir.Write("m.tex", "\r\n");
  }
  // Runs the editor on m.tex; script fills the console. The buffer is left
  // unchanged on disk: its changes are forgotten before the exit.
  int Run(const std::function<void(ProbeConsole&)>& script) {
    return Run({"/I=" + dir.File("pw.ini"), dir.File("m.tex")}, script);
  }
  // The same with these words after the block's argument.
  int Run(std::vector<std::string> words, const std::function<void(ProbeConsole&)>& script) {
    ProbeConsole console;
    script(console);
    console.Then([] { BufferFlags &= ~(BUF_MODIFIED | BUF_LINE_DIRTY); }).Key(KEY_ALT_F4);
    console.OnExhausted([&console] {
      for (int y = 0; y < 25; ++y) ADD_FAILURE() << console.Text(y);
      return false;
    });
    words.insert(words.begin(), {"pw.ovl", block.Argument()});
    int code = RunEditorWords(words, &console).code;
    return code;
  }
  // Ctrl+L, the keys, Ctrl+L and the macro key at the prompt.
  static void Record(MemoryConsole& console, const std::string& keys, KeyCode macroKey = KEY_F5) {
    console.Key(kLearn).Keys(keys).Key(kLearn).Key(macroKey);
  }
  static std::vector<size_t> MacroLengths() {
    std::vector<size_t> lengths;
    for (int k = 0; k < kMacroKeys; ++k) lengths.push_back(VarLength(kVarMacros + k));
    return lengths;
  }
  static std::string Line() { return TextBytes(LineBuffer); }
};

TEST_F(MacrosTest, RecordedKeysPlayBackAndSurviveTheExit) {
  std::string prompt, line;
  bool blockCursor = false;
  std::vector<size_t> lengths;
  std::vector<uint8_t> stored;
  EXPECT_EQ(Run([&](ProbeConsole& console) {
              console.Key(kLearn).Keys("abc").Key(kLearn).Then([&] {
                prompt = console.Text(24);
                blockCursor = console.cursorStart == 0 && console.cursorEnd == 7 &&
                              console.cursorRow == 24 && console.cursorColumn == 28;
              });
              console.Key(KEY_F5).Key(KEY_F5).Then([&] {
                line = Line();
                lengths = MacroLengths();
                auto* bytes = static_cast<const uint8_t*>(VarGet(kVarMacros, nullptr));
                stored.assign(bytes, bytes + 12);
              });
            }),
            0);
  EXPECT_EQ(prompt.substr(0, 29), "Press the macro-key <F5-F8>: ");
  EXPECT_TRUE(blockCursor);
  EXPECT_EQ(line, "abcabc");
  EXPECT_EQ(lengths, std::vector<size_t>({16, 0, 0, 0}));
  // Key code and shift state of each key, little-endian; then the 0 word.
  KeyCode a = BiosKeyForChar('a');
  EXPECT_EQ(stored[0], a & 0xFF);
  EXPECT_EQ(stored[1], a >> 8);
  EXPECT_EQ(stored[2] | stored[3], 0);

  // The next start has the macro from the profile.
  line.clear();
  Run([&](ProbeConsole& console) { console.Key(KEY_F5).Then([&] { line = Line(); }); });
  EXPECT_EQ(line, "      abc") << "typed where the first run left the cursor";
}

// The hand-over replaces the editor by the child program: the child process
// ends at once, as exec would end the editor, and the launcher's restart
// finds the macro in the profile.
TEST_F(MacrosTest, AMacroSurvivesTheRestartAfterAHandOver) {
  std::fflush(nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    MemoryConsole console(25, false);
    Record(console, "xyz", KEY_F8);
    console.Then([] { _exit(SaveStateForHandOver(0) ? 0 : 4); });
    // The hand-over asks to save the changed buffer: Yes.
    bool answered = false;
    console.OnExhausted([&]() -> bool {
      if (answered) _exit(5);
      answered = true;
      console.Key(KEY_RETURN);
      return true;
    });
    std::string blockArg = block.Argument(), profileArg = "/I=" + dir.File("pw.ini");
    std::string file = dir.File("m.tex");
    char* argv[] = {const_cast<char*>("pw.ovl"), blockArg.data(), profileArg.data(), file.data(),
                    nullptr};
    EditorRun(4, argv, &console);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::string restart(reinterpret_cast<char*>(block.bytes() + kBlockRestartArgs));
  std::string line = "?";
  Run(SplitRestartArgs(restart), [&](ProbeConsole& console) {
    console.Key(KEY_HOME).Key(KEY_F8).Then([&] { line = Line(); });
  });
  EXPECT_EQ(line, "xyzxyz") << "the restart keeps the typed text and the macro";
}

TEST_F(MacrosTest, AKeyOtherThanAMacroKeyAtThePromptStoresNothing) {
  std::string line = "?";
  std::vector<size_t> lengths;
  Run([&](ProbeConsole& console) {
    console.Key(kLearn).Key(kLearn).Keys("x").Then([&] {
      line = Line();
      lengths = MacroLengths();
    });
    Record(console, "abc", KEY_F8);
    console.Then([&] { lengths.push_back(VarLength(kVarMacros + 3)); });
  });
  EXPECT_EQ(line, "") << "the x answered the prompt";
  EXPECT_EQ(lengths, std::vector<size_t>({0, 0, 0, 0, 16}));
}

TEST_F(MacrosTest, The150thEventEndsTheRecordingAndNothingIsStored) {
  std::string box, line;
  std::vector<size_t> lengths;
  uint8_t state = 9;
  Run([&](ProbeConsole& console) {
    console.Key(kLearn).Keys(std::string(150, 'x')).Then([&] {
      for (int y = 0; y < 25; ++y) box += console.Text(y) + "\n";
      state = MacroState();
    });
    console.Key(KEY_RETURN).Then([&] {
      line = Line();
      lengths = MacroLengths();
    });
  });
  EXPECT_NE(box.find("Out of memory for learn buffer, sorry..."), std::string::npos) << box;
  EXPECT_NE(box.find("Recording terminated."), std::string::npos) << box;
  EXPECT_EQ(state, 0);
  EXPECT_EQ(line, std::string(149, 'x')) << "the 150th key became the learn key";
  EXPECT_EQ(lengths, std::vector<size_t>({0, 0, 0, 0}));
}

TEST_F(MacrosTest, EscStopsALongPlaybackAndThenReachesTheEditor) {
  std::string line;
  int collects = -1;
  bool escLeft = true;
  uint8_t state = 9;
  Run([&](ProbeConsole& console) {
    Record(console, std::string(100, 'a'));
    console.Then([&] {
      // Esc is pressed while the macro plays.
      console.onCollect = [&] {
        if (collects >= 0 && ++collects == 40) {
          ConsoleQueueInput({ConsoleInput::KEY, KEY_ESC, 0, 0, 0, 0});
        }
      };
      collects = 0;
    });
    console.Key(KEY_F5).Then([&] {
      console.onCollect = nullptr;
      line = Line();
      state = MacroState();
      escLeft = KeyPending(KEY_ESC);
    });
  });
  EXPECT_GT(line.size(), 110u);
  EXPECT_LT(line.size(), 200u);
  EXPECT_EQ(line, std::string(line.size(), 'a'));
  EXPECT_EQ(state, 0);
  EXPECT_FALSE(escLeft) << "the editor read the Esc";
}

TEST_F(MacrosTest, AMacroStopsWhereTheHelpKeyWasPressed) {
  std::string line;
  std::vector<size_t> lengths;
  Run([&](ProbeConsole& console) {
    // F1 opens the help (here: the box that no database is found), which
    // Esc closes again.
    console.Key(kLearn).Keys("a").Key(KEY_F1).Key(KEY_ESC).Keys("b").Key(kLearn).Key(KEY_F5);
    console.Key(KEY_F5).Then([&] {
      line = Line();
      lengths = MacroLengths();
    });
  });
  EXPECT_EQ(line, "aba");
  // The Esc that closed the box is recorded too; playback stops at F1.
  EXPECT_EQ(lengths, std::vector<size_t>({20, 0, 0, 0}));
}

TEST_F(MacrosTest, TheLIndicatorShowsRecordingAndPlaying) {
  std::vector<uint8_t> seen;
  uint8_t playing = 0;
  auto look = [&](ProbeConsole& console) { return console.Attribute(64, 0); };
  Run([&](ProbeConsole& console) {
    console.Then([&] { seen.push_back(look(console)); });
    console.Key(kLearn).Then([&] { seen.push_back(look(console)); });
    console.Keys("ab").Key(kLearn).Key(KEY_F6).Then([&] {
      seen.push_back(look(console));
      console.onCollect = [&] {
        if (MacroState() == 3) playing = look(console);
      };
    });
    console.Key(KEY_F6).Then([&] {
      console.onCollect = nullptr;
      seen.push_back(look(console));
    });
  });
  const uint8_t off = ScreenAttribute(Palette::FlagDisable);
  EXPECT_EQ(seen, std::vector<uint8_t>({off, ScreenAttribute(Palette::FlagHilite), off, off}));
  EXPECT_EQ(playing, ScreenAttribute(Palette::Flag));
}

TEST_F(MacrosTest, AMacroOpensADialogAndTypesIntoIt) {
  dir.Write("m.tex", "0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
  uint32_t recorded = 0, played = 0;
  Run([&](ProbeConsole& console) {
    // Goto Line counts from 1: the fourth line is the one holding "3".
    console.Key(kLearn).Key(BiosCtrlLetter('g')).Keys("4").Key(KEY_RETURN);
    console.Key(kLearn).Key(KEY_F7).Then([&] {
      recorded = View.cursorLine;
      GotoPosition(0, 0, 0, 0);
    });
    console.Key(KEY_F7).Then([&] { played = View.cursorLine; });
  });
  EXPECT_EQ(recorded, 3u);
  EXPECT_EQ(played, 3u);
}

TEST_F(MacrosTest, AMacroReplayedAHundredTimesInARow) {
  std::string line;
  Run([&](ProbeConsole& console) {
    Record(console, "xy");
    for (int i = 0; i < 100; ++i) console.Key(KEY_F5);
    console.Then([&] { line = Line(); });
  });
  std::string expected;
  for (int i = 0; i < 101; ++i) expected += "xy";
  EXPECT_EQ(line, expected);
}

}  // namespace
