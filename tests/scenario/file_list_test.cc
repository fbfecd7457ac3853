// The file list and the file commands in the whole program on the memory
// console: Set (F3) with its buttons, Add (Shift+F3), Visit (Alt+F3),
// Merge and Save... (Shift+F2) through the file requester.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"
#include "core/varstore.h"
#include "editor/file_slots.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "tests/support/run_editor.h"
#include "tests/support/scenario_fixture.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/test_block.h"

namespace {

using Strings = std::vector<std::string>;

// The file list's window, centred: its entries' text from (18, 4).
constexpr int kListX = 18, kListY = 4;

class FileListTest : public ScenarioFixture {
 protected:
  // Starts the editor on the files (made in the temporary directory, each
  // holding its own name), runs the script, then leaves with Alt+F4.
  void Run(const Strings& files, const std::function<void()>& script) {
    ScopedCwd here(dir.path());
    Strings words = {"pw.ovl", block.Argument()};
    for (const std::string& f : files) {
      dir.Write(f, f + "\n");
      words.push_back(dir.File(f));
    }
    words.push_back("/I=" + dir.File("pw.ini"));
    MemoryConsole local(25, false);
    console = &local;
    local.OnExhausted([this] {
      std::string screen;
      for (int y = 0; y < console->Rows(); ++y) screen += console->Text(y) + "\n";
      std::fprintf(stderr, "the program waits for more input:\n%s", screen.c_str());
      return false;
    });
    script();
    local.Key(KEY_ALT_F4);
    RunEditorWords(words, &local);
    console = nullptr;
  }
  MemoryConsole& C() { return *console; }
  // Keeps what the program shows now in `shown`.
  void Look(const std::function<void()>& look) { C().Then(look); }
  void Keep() {
    Look([this] {
      paths.clear();
      for (int s = 0; s < kFileSlots; ++s) paths.push_back(SlotPath(s));
      current = currentSlot;
      TextLine text;
      GetLine(0, &text);
      firstLine = TextBytes(text);
      flags = BufferFlags;
      name = BufferFullName() ? BufferFullName() : "";
    });
  }
  bool Shows(const std::string& text) const {
    for (int y = 0; y < console->Rows(); ++y) {
      if (console->Text(y).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The box on the screen now is kept in `said`, then answered with key.
  void Answer(KeyCode key) {
    Look([this] {
      said.clear();
      for (int y = 0; y < console->Rows(); ++y) said += console->Text(y) + "\n";
    });
    C().Key(key);
  }
  Strings Slots(int count) const { return Strings(paths.begin(), paths.begin() + count); }

  MemoryConsole* console = nullptr;
  Strings paths;
  int current = -1;
  std::string firstLine, name, said;
  uint16_t flags = 0;
};

TEST_F(FileListTest, ATwentyFirstFileFindsNoFreeSlot) {
  Strings files;
  for (int i = 0; i < 20; ++i) files.push_back("f" + std::to_string(i) + ".tex");
  Run(files, [&] {
    C().Key(KEY_SHIFT_F3);
    Answer(KEY_RETURN);
    Keep();
  });
  EXPECT_NE(said.find("There are no more free slots."), std::string::npos) << said;
  EXPECT_NE(said.find("Choose 'File/Set' to close one or"), std::string::npos)
      << "the way to close files names the menu item that does it";
  EXPECT_EQ(paths[19], dir.File("f19.tex"));
  EXPECT_EQ(current, 19);
}

TEST_F(FileListTest, SortOrdersTheThreePathsAndTheCurrentSlotFollows) {
  Run({"tex/b.tex", "tex/sub/a.tex", "tex/a.tex"}, [&] {
    C().Key(KEY_F3).Key(BiosAltKey('s')).Key(KEY_ESC);
    Keep();
  });
  // The current file moves from slot 2 to slot 0, and the current slot number has to move with it.
  EXPECT_EQ(Slots(3),
            Strings({dir.File("tex/a.tex"), dir.File("tex/b.tex"), dir.File("tex/sub/a.tex")}));
  EXPECT_EQ(current, 0);  // tex/a.tex was opened last
  EXPECT_EQ(firstLine, "tex/a.tex");
}

TEST_F(FileListTest, MovingEntryFiveToTwoTakesTheCurrentSlotAlong) {
  Run({"s0", "s1", "s2", "s3", "s4", "s5"}, [&] {
    // The selection starts on the current slot, 5.
    C().Key(KEY_F3).Key(BiosAltKey('m')).Key(KEY_UP).Key(KEY_UP).Key(KEY_UP).Key(KEY_RETURN);
    Look([&] { said = console->Text(kListY + 2, kListX, 20); });
    C().Key(KEY_ESC);
    Keep();
  });
  // s5 is taken out and put in at 2, so s2, s3 and s4 each move one slot down.
  EXPECT_EQ(Slots(6), Strings({dir.File("s0"), dir.File("s1"), dir.File("s5"), dir.File("s2"),
                               dir.File("s3"), dir.File("s4")}));
  EXPECT_EQ(current, 2);
  EXPECT_EQ(firstLine, "s5");
  EXPECT_EQ(said.substr(0, 3), dir.File("s5").substr(0, 3));  // the list was redrawn
}

// Master marks the selected file: the mark is shown before its name, it
// follows the file through a sort, and a second press takes it away.
TEST_F(FileListTest, MasterMarksTheFileAndTheMarkFollowsItThroughASort) {
  std::string marked, afterSort, unmarked;
  std::string rowB, rowA;
  Run({"b.tex", "a.tex"}, [&] {
    // a.tex was opened last: the bar stands on it (entry 1).
    C().Key(KEY_F3).Key(BiosAltKey('t'));
    Look([&] {
      marked = VarGetString(kVarMasterFile);
      rowA = console->Text(kListY + 1, kListX, 4);
    });
    C().Key(BiosAltKey('s'));
    Look([&] {
      afterSort = VarGetString(kVarMasterFile);
      rowA = console->Text(kListY, kListX, 2);
      rowB = console->Text(kListY + 1, kListX, 2);
    });
    C().Key(KEY_UP).Key(BiosAltKey('t'));
    Look([&] { unmarked = VarGetString(kVarMasterFile); });
    C().Key(KEY_ESC);
  });
  EXPECT_EQ(marked, dir.File("a.tex"));
  EXPECT_EQ(afterSort, dir.File("a.tex"));
  EXPECT_EQ(rowA, "\x10 ");
  EXPECT_NE(rowB, "\x10 ");
  EXPECT_EQ(unmarked, "");
}

TEST_F(FileListTest, ClosingTheCurrentModifiedSlotAsksAndCancelKeepsIt) {
  Run({"a.tex", "b.tex"}, [&] {
    C().Keys("x").Key(KEY_RETURN).Key(KEY_F3).Key(BiosAltKey('c'));
    Answer(KEY_ESC);  // Save? Cancel
    C().Key(KEY_ESC);
    Keep();
    C().Key(KEY_ALT_F4).Keys("y");  // discard the changes and leave
  });
  EXPECT_NE(said.find("Buffer has been modified"), std::string::npos) << said;
  EXPECT_EQ(Slots(2), Strings({dir.File("a.tex"), dir.File("b.tex")}));
  EXPECT_EQ(current, 1);
  EXPECT_TRUE(flags & (BUF_MODIFIED | BUF_LINE_DIRTY));

  Run({"a.tex", "b.tex"}, [&] {
    C().Keys("x").Key(KEY_RETURN).Key(KEY_F3).Key(BiosAltKey('c'));
    Answer(BiosAltKey('n'));      // Save? No
    Answer(BiosKeyForChar('y'));  // Discard the changes? Yes
    C().Key(KEY_ESC);
    Keep();
  });
  EXPECT_NE(said.find("Discard the changes to"), std::string::npos) << said;
  EXPECT_EQ(Slots(2), Strings({dir.File("a.tex"), ""}));
  EXPECT_EQ(current, 0);
  EXPECT_EQ(firstLine, "a.tex");
  EXPECT_EQ(dir.Read("b.tex"), "b.tex\n");  // not saved
}

// A slot whose edits were kept unsaved (No on the way out) ends in a '*' in
// the list, as the buffer's own slot does while it has changes.
TEST_F(FileListTest, SlotsWithUnsavedEditsAreMarked) {
  std::string list;
  Run({"a.tex", "b.tex", "c.tex"}, [&] {
    C().Keys("x").Key(KEY_F2);  // from c to b, keeping c's edit
    Answer(BiosKeyForChar('n'));
    C().Key(KEY_F3);
    Look([&] {
      for (int y = kListY; y < kListY + 5; ++y) list += console->Text(y, kListX, 46) + "\n";
    });
    C().Key(KEY_ESC);
    C().Key(KEY_ALT_F4).Keys("y");
  });
  EXPECT_NE(list.find("c.tex *"), std::string::npos) << list;
  EXPECT_EQ(list.find("a.tex *"), std::string::npos) << list;
  EXPECT_EQ(list.find("b.tex *"), std::string::npos) << list;
}

TEST_F(FileListTest, SeveralMarkedEntriesCloseAtOnce) {
  Run({"a.tex", "b.tex", "c.tex"}, [&] {
    // Marks on c (current) and a, then Close.
    C().Key(KEY_F3).Keys(" ").Key(KEY_UP).Key(KEY_UP).Key(KEY_UP).Keys(" ");
    C().Key(BiosAltKey('c')).Key(KEY_ESC);
    Keep();
  });
  // Closing leaves gaps: b stays in slot 1 instead of moving up, and becomes current as the only
  // file left.
  EXPECT_EQ(Slots(3), Strings({"", dir.File("b.tex"), ""}));
  EXPECT_EQ(current, 1);
}

TEST_F(FileListTest, OkSwitchesAndTheCurrentModifiedSlotIsRefreshed) {
  Run({"a.tex", "b.tex"}, [&] {
    C().Key(KEY_F3).Key(KEY_UP).Key(KEY_RETURN);
    Keep();
  });
  EXPECT_EQ(current, 0);
  EXPECT_EQ(firstLine, "a.tex");

  Run({"a.tex", "b.tex"}, [&] {
    // Return without moving picks the slot that is already current, which leads to the refresh
    // question because the buffer is changed.
    C().Keys("xy").Key(KEY_RETURN).Key(KEY_F3).Key(KEY_RETURN);
    Answer(KEY_RETURN);  // Refresh? Yes
    Keep();
  });
  EXPECT_NE(said.find("Refresh buffer?"), std::string::npos) << said;
  EXPECT_EQ(current, 1);
  // Yes reads the file from disk again, so the typed "xy" is gone.
  EXPECT_EQ(firstLine, "b.tex");
  EXPECT_FALSE(flags & (BUF_MODIFIED | BUF_LINE_DIRTY));
}

TEST_F(FileListTest, ARightDoubleClickOnTheTextOpensTheList) {
  bool shown = false;
  Run({"a.tex"}, [&] {
    // The empty step stands between the two clicks on the same cell.
    C().Click(40, 10, BUTTON_RIGHT).Then([] {}).Click(40, 10, BUTTON_RIGHT);
    Look([&] { shown = Shows("Set File"); });
    C().Key(KEY_ESC);
  });
  EXPECT_TRUE(shown);
}

TEST_F(FileListTest, ALongPathIsListedShortened) {
  // The path is 50 characters: its first 3, "..." and its last 35.
  std::string name = std::string(50 - dir.path().size() - 1 - 4, 'p') + ".tex";
  // The name fills the path up to 50 characters, counting one for the slash and four for ".tex".
  // The temporary directory's own path may have at most 45.
  std::string path = dir.File(name);
  ASSERT_EQ(path.size(), 50u);
  std::string row;
  Run({name}, [&] {
    C().Key(KEY_F3);
    Look([&] { row = console->Text(kListY, kListX, 41); });
    C().Key(KEY_ESC);
  });
  // 3 + 3 + 35 gives the 41 columns read above; the tail starts at 50 - 35 = 15.
  EXPECT_EQ(row, path.substr(0, 3) + "..." + path.substr(15));
}

TEST_F(FileListTest, AddWalksIntoASubDirectoryAndPicksAFile) {
  dir.Write("sub/new.tex", "new text\n");
  Run({"a.tex"}, [&] {
    C().Key(KEY_SHIFT_F3).Keys("sub").Key(KEY_RETURN).Keys("new.tex").Key(KEY_RETURN);
    Keep();
  });
  EXPECT_EQ(Slots(2), Strings({dir.File("a.tex"), dir.File("sub/new.tex")}));
  EXPECT_EQ(current, 1);
  EXPECT_EQ(firstLine, "new text");
}

TEST_F(FileListTest, VisitLoadsAFileThatTakesNoSlot) {
  dir.Write("other.tex", "other\n");
  Run({"a.tex"}, [&] {
    C().Key(KEY_ALT_F3).Keys("other.tex").Key(KEY_RETURN);
    Keep();
  });
  EXPECT_EQ(Slots(2), Strings({dir.File("a.tex"), ""}));
  EXPECT_EQ(firstLine, "other");
  EXPECT_TRUE(flags & BUF_PSEUDO_FILE);
}

TEST_F(FileListTest, MergeInsertsTheFileAtTheCursor) {
  dir.Write("part.tex", "merged\n");
  Run({"a.tex"}, [&] {
    C().Key(BiosAltKey('f')).Keys("m").Keys("part.tex").Key(KEY_RETURN);
    Keep();
    C().Key(KEY_ALT_F4).Keys("y");  // discard the changes and leave
  });
  EXPECT_EQ(firstLine, "merged");
}

TEST_F(FileListTest, SaveAsksForANameForAnUntitledBuffer) {
  Run({}, [&] {
    C().Keys("hello").Key(KEY_SHIFT_F2).Keys("fresh").Key(KEY_RETURN);
    Keep();
  });
  EXPECT_EQ(dir.Read("fresh.tex").find("hello"), 0u);
  EXPECT_EQ(name, dir.File("fresh.tex"));
}

// Saving a chapter under a new name opens the requester in the chapter's
// folder; the editor's current directory stays the project's, so the
// next program run asks nothing.
TEST_F(FileListTest, SavingInASubfolderKeepsTheCurrentDirectory) {
  std::string here;
  Run({"chapters/intro.tex"}, [&] {
    C().Key(KEY_SHIFT_F2).Keys("second").Key(KEY_RETURN);
    Keep();
    Look([&] {
      char cwd[4096];
      here = getcwd(cwd, sizeof cwd) ? cwd : "";
    });
  });
  EXPECT_EQ(name, dir.File("chapters/second.tex"));
  EXPECT_EQ(here, dir.path());
}

}  // namespace
