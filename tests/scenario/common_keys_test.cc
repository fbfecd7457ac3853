// The "Common keys" map in the whole program on the memory console: each
// of its keys does what other editors do with it, the menus show them, and
// the designed map is what a profile without the option gets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"
#include "core/varstore.h"
#include "editor/editor_options.h"
#include "editor/file_slots.h"
#include "editor/source_view.h"
#include "editor/view_state.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "tests/support/run_editor.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_block.h"

namespace {

struct Where {
  int column, line;
  bool operator==(const Where&) const = default;
};

class CommonKeysTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("TMP", dir.path().c_str(), 1); }
  void TearDown() override {
    unsetenv("TMP");
    VarClear();
    ForgetSourceStates();
  }

  // A profile of one record: the editor options.
  void Profile(uint16_t options) {
    std::string profile = "lT0.";
    profile += static_cast<char>(kVarEditorOptions & 0xFF);
    profile += static_cast<char>(kVarEditorOptions >> 8);
    profile += std::string("\x02\x00", 2);
    profile += static_cast<char>(options & 0xFF);
    profile += static_cast<char>(options >> 8);
    dir.Write("pw.ini", profile);
  }

  // Starts the editor on the files (name, text) with the Common keys map,
  // runs the script, then leaves without saving (Ctrl+Q unless the script
  // left already).
  void Run(const std::vector<std::pair<std::string, std::string>>& files,
           const std::function<void(MemoryConsole&)>& script, bool leaves = false) {
    ScopedCwd here(dir.path());
    std::vector<std::string> words = {"pw.ovl", block.Argument()};
    for (const auto& [name, text] : files) {
      dir.Write(name, text);
      words.push_back(dir.File(name));
    }
    words.push_back("/I=" + dir.File("pw.ini"));
    MemoryConsole console(25, false);
    c = &console;
    script(console);
    if (!leaves) {
      console.Then([] { BufferFlags &= static_cast<uint16_t>(~(BUF_MODIFIED | BUF_LINE_DIRTY)); });
      console.Key(KEY_CTRL_Q);
    }
    RunEditorWords(words, &console);
    c = nullptr;
  }

  static Where Cursor() {
    return {static_cast<int>(View.cursorColumn), static_cast<int>(View.cursorLine)};
  }
  bool Shows(const std::string& text) const {
    for (int y = 0; y < c->Rows(); ++y) {
      if (c->Text(y).find(text) != std::string::npos) return true;
    }
    return false;
  }
  static std::string Line(uint32_t line) {
    if (line == View.cursorLine)
      return TextBytes(LineBuffer.substr(0, StoredLength(LineBuffer.data(), LineBuffer.size())));
    TextLine text;
    GetLine(line, &text);
    return TextBytes(text);
  }

  TempDir dir;
  TestBlock block;
  MemoryConsole* c = nullptr;
};

const std::vector<std::pair<std::string, std::string>> kText = {
    {"a.tex", "one two three\nfour five\nsix\n"}};

TEST_F(CommonKeysTest, TheDialogKeysOpenTheirDialogs) {
  Profile(OPT_COMMON_KEYS);
  struct Case {
    KeyCode key;
    uint16_t shift;
    const char* title;
  };
  const Case cases[] = {
      {KEY_CTRL_O, 0, "Add File"},
      {KEY_CTRL_F, 0, "Search String"},
      {KEY_CTRL_H, 0, "Query Search & Replace"},
      {KEY_CTRL_R, 0, "Query Search & Replace"},
      {KEY_CTRL_G, 0, "Goto Line"},
  };
  std::vector<bool> shown;
  Run(kText, [&](MemoryConsole& console) {
    for (const Case& k : cases) {
      console.Key(k.key, k.shift).Then([&] { shown.push_back(Shows(k.title)); }).Key(KEY_ESC);
    }
  });
  ASSERT_EQ(shown.size(), std::size(cases));
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_TRUE(shown[i]) << cases[i].title;
}

// The same walk through the text with the keys of both maps: each common
// key moves as the designed key of its command does.
TEST_F(CommonKeysTest, CursorKeysAreTheDesignedMovesOnOtherKeys) {
  struct Move {
    KeyCode common, designed;
  };
  const Move moves[] = {
      {KEY_CTRL_RIGHT, KEY_CTRL_Z},                                 // word right
      {KEY_CTRL_RIGHT, KEY_CTRL_Z},   {KEY_CTRL_LEFT, KEY_CTRL_T},  // word left
      {KEY_CTRL_PGDN, KEY_CTRL_END},                                // bottom of the window
      {KEY_CTRL_PGUP, KEY_CTRL_HOME},                               // top of the window
  };
  const std::vector<std::pair<std::string, std::string>> text = {
      {"a.tex", "one two three\nfour five\nsix\nseven\n"}};
  std::vector<Where> common, designed;
  for (bool isCommon : {true, false}) {
    Profile(isCommon ? OPT_COMMON_KEYS : 0);
    std::vector<Where>& seen = isCommon ? common : designed;
    Run(
        text,
        [&](MemoryConsole& console) {
          for (const Move& m : moves) {
            console.Key(isCommon ? m.common : m.designed).Then([&] { seen.push_back(Cursor()); });
          }
          if (isCommon) {
            console.Key(KEY_CTRL_G).Keys("2").Key(KEY_RETURN).Then([&] {
              seen.push_back(Cursor());
            });
          } else {
            console.Key(KEY_ALT_F4);  // the designed map has no Ctrl+Q
          }
        },
        !isCommon);
  }
  ASSERT_EQ(common.size(), std::size(moves) + 1);
  ASSERT_EQ(designed.size(), std::size(moves));
  for (size_t i = 0; i < designed.size(); ++i) {
    EXPECT_EQ(common[i], designed[i]) << "move " << i;
  }
  EXPECT_NE(common[0], common[1]) << "the moves moved";
  EXPECT_EQ(common.back().line, 1) << "Ctrl+G 2 went to the second line (typed numbers count from 1)";
}

// A line of 1,000 characters is one line: Ctrl+G 3 goes to the file's
// third line, as TeX and every other program count it.
TEST_F(CommonKeysTest, GotoLineCountsTheLinesOfTheFile) {
  Profile(OPT_COMMON_KEYS);
  std::string line2(1000, 'x');
  std::string there;
  Where at{};
  Run({{"a.tex", "first\n" + line2 + "\nthird\nfourth\n"}}, [&](MemoryConsole& console) {
    console.Key(KEY_CTRL_G).Keys("3").Key(KEY_RETURN).Then([&] {
      at = Cursor();
      there = Line(View.cursorLine);
    });
  });
  EXPECT_EQ(at.line, 2);
  EXPECT_EQ(there, "third");
}

// Ctrl+End and Ctrl+Home go to the very end and start of the text, not to
// the cursor's column on the last or first line.
TEST_F(CommonKeysTest, CtrlEndAndCtrlHomeGoToTheEndsOfTheText) {
  Profile(OPT_COMMON_KEYS);
  std::vector<Where> seen;
  std::string last;
  auto look = [&] { seen.push_back(Cursor()); };
  Run({{"a.tex", "one two three\nfour five\nsix"}}, [&](MemoryConsole& console) {
    console.Key(KEY_DOWN).Key(KEY_END).Then(look);  // column 9 of the middle line
    console.Key(KEY_CTRL_END).Then([&] {
      look();
      last = Line(View.cursorLine);
    });
    console.Key(KEY_UP).Key(KEY_END).Key(KEY_CTRL_HOME).Then(look);
    console.Key(KEY_CTRL_HOME).Then(look);  // already there
  });
  EXPECT_EQ(last, "six");
  EXPECT_EQ(seen, (std::vector<Where>{{9, 1}, {3, 2}, {0, 0}, {0, 0}}));
}

TEST_F(CommonKeysTest, UndoRedoAndTheClipboard) {
  Profile(OPT_COMMON_KEYS);
  std::vector<std::string> lines;
  auto first = [&] { lines.push_back(Line(0)); };
  Run(kText, [&](MemoryConsole& console) {
    console.Keys("x").Then(first);
    console.Key(KEY_CTRL_Z).Then(first);
    console.Key(KEY_CTRL_Y).Then(first);
    console.Key(KEY_CTRL_Z).Key(KEY_CTRL_Z, SHIFT_LEFT).Then(first);  // Ctrl+Shift+Z redoes too
    console.Key(KEY_CTRL_Z);
    // Ctrl+A marks all, Ctrl+C copies, Ctrl+V pastes at the end of the text.
    console.Key(KEY_CTRL_A).Then([&] {
      lines.push_back(BufferFlags & BUF_MARK_ACTIVE ? "marked" : "");
    });
    console.Key(KEY_CTRL_C).Key(KEY_CTRL_END).Key(KEY_CTRL_V).Then([&] {
      lines.push_back(Line(3));
    });
    // Ctrl+X cuts the whole text marked again.
    console.Key(KEY_CTRL_A).Key(KEY_CTRL_X).Then([&] {
      lines.push_back(std::to_string(Arena.lastLine) + ":" + Line(0));
    });
  });
  std::vector<std::string> expected = {"xone two three",
                                       "one two three",
                                       "xone two three",
                                       "xone two three",
                                       "marked",
                                       "four five",
                                       "0:"};
  EXPECT_EQ(lines, expected);
}

TEST_F(CommonKeysTest, SearchNextAndPreviousMatch) {
  Profile(OPT_COMMON_KEYS);
  std::vector<Where> seen;
  auto look = [&] { seen.push_back(Cursor()); };
  Run({{"a.tex", "ab ab\nab\nab\n"}}, [&](MemoryConsole& console) {
    console.Key(KEY_CTRL_F).Keys("ab").Key(KEY_RETURN).Then(look);
    console.Key(KEY_F3).Then(look).Key(KEY_F3).Then(look);
    console.Key(KEY_SHIFT_F3).Then(look);
  });
  // The first search starts after the cursor: the second ab of line 0.
  EXPECT_EQ(seen, (std::vector<Where>{{3, 0}, {0, 1}, {0, 2}, {0, 1}}))
      << "F3 finds the next ab, Shift+F3 the one before";
}

TEST_F(CommonKeysTest, SaveCloseAndSwitchFiles) {
  Profile(OPT_COMMON_KEYS);
  std::string saved;
  std::vector<std::string> shown;
  auto name = [&] { shown.push_back(BufferDisplayName()); };
  Run({{"a.tex", "a\n"}, {"b.tex", "b\n"}, {"c.tex", "c\n"}}, [&](MemoryConsole& console) {
    console.Then(name);
    console.Key(KEY_ALT_1).Then(name).Key(KEY_ALT_3).Then(name);
    console.Key(KEY_CTRL_TAB).Then(name);
    console.Keys("z").Key(KEY_CTRL_S).Then([&] { saved = dir.Read("a.tex"); });
    console.Key(KEY_CTRL_W).Then([&] {
      name();
      shown.push_back(SlotInUse(0) ? "a kept" : "a closed");
    });
  });
  EXPECT_EQ(saved, "za\n");
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_NE(shown[1].find("a.tex"), std::string::npos) << shown[1];
  EXPECT_NE(shown[2].find("c.tex"), std::string::npos) << shown[2];
  EXPECT_NE(shown[3].find("a.tex"), std::string::npos)
      << "Ctrl+Tab wraps to the first: " << shown[3];
  EXPECT_EQ(shown[4].find("a.tex"), std::string::npos) << shown[4];
  EXPECT_EQ(shown[5], "a closed");
}

TEST_F(CommonKeysTest, CtrlQLeavesAndTheMenusShowTheKeysOfTheMapInUse) {
  Profile(OPT_COMMON_KEYS);
  bool common = false;
  Run(
      kText,
      [&](MemoryConsole& console) {
        console.Key(BiosAltKey('e')).Then([&] {
          common = Shows("ctrl+f") && Shows("ctrl+z") && !Shows("ctrl+s");
        });
        console.Key(KEY_ESC).Key(KEY_ESC).Key(KEY_CTRL_Q);
      },
      true);
  EXPECT_TRUE(common);
  // Without the option: the designed keys, Ctrl+S searches.
  Profile(0);
  bool designed = false, search = false;
  Run(
      kText,
      [&](MemoryConsole& console) {
        console.Key(BiosAltKey('e')).Then([&] {
          designed = Shows("ctrl+s") && Shows("ctrl+Backsp");
        });
        console.Key(KEY_ESC).Key(KEY_ESC).Key(KEY_CTRL_S).Then([&] {
          search = Shows("Search String");
        });
        console.Key(KEY_ESC).Key(KEY_ALT_F4);
      },
      true);
  EXPECT_TRUE(designed);
  EXPECT_TRUE(search);
}

}  // namespace
