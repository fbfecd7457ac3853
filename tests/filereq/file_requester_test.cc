// The file requester on the memory console against temporary directories:
// keys typed into its field and list, the path it returns and the
// directory it leaves current.
#include "filereq/file_requester.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/console/bios_keys.h"
#include "core/dos/dos.h"
#include "core/varstore.h"
#include "editor/file_slots.h"
#include "filereq/dir_list.h"
#include "filereq/sort_options.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_screen.h"
#include "tests/support/unprivileged.h"
#include "ui/palette.h"

namespace {

// The requester's window, centred on 80 x 25.
constexpr int kLeft = 16, kTop = 2;
constexpr int kFieldX = kLeft + 7, kFieldY = kTop + 2;
constexpr int kListTextX = kLeft + 3, kListY = kTop + 6;

std::string Cwd() {
  char here[PATH_MAX];
  return getcwd(here, sizeof here) ? here : "";
}

class FileRequesterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* was = std::getenv("HOME");
    savedHome = was ? was : "/";
    home.Write("notes.tex", "n");
    setenv("HOME", home.path().c_str(), 1);
    dir.Write("a.tex", "a");
    dir.Write("refs.bib", "r");
    dir.Write("sub/inner.tex", "i");
  }
  void TearDown() override { setenv("HOME", savedHome.c_str(), 1); }

  // Runs the requester in the temporary directory with the script; returns
  // the result and leaves the directory it ended in in `ended`.
  std::string Request(const std::function<void()>& script, size_t size = 256,
                      const char* start = nullptr) {
    ScopedCwd here(dir.path());
    script();
    std::vector<char> result(size + 8, '#');
    FileRequester("Add File", result.data(), size, start, -1);
    ended = Cwd();
    EXPECT_TRUE(ui.console.ScriptEmpty());
    EXPECT_EQ(std::string(result.data() + size, 8), std::string(8, '#'));  // nothing past it
    return result.data();
  }
  MemoryConsole& Type(const std::string& text) { return console.Keys(text).Key(KEY_RETURN); }
  // The message box that comes next: its screen is kept, Return answers it.
  void Box() {
    console.Then([this] {
      std::string screen;
      for (int y = 0; y < console.Rows(); ++y) screen += console.Text(y) + "\n";
      boxes.push_back(screen);
    });
    console.Key(KEY_RETURN);
  }
  bool BoxSaid(size_t i, const std::string& text) const {
    return i < boxes.size() && boxes[i].find(text) != std::string::npos;
  }
  // The list rows as shown, from the first.
  std::string ListRow(int i) const { return console.Text(kListY + i, kListTextX, 40); }
  std::string Field() const { return console.Text(kFieldY, kFieldX, 39); }

  UiScreen ui;
  MemoryConsole& console = ui.console;
  TempDir dir, home;
  std::string ended;
  std::vector<std::string> boxes;
  std::string savedHome;
};

TEST_F(FileRequesterTest, APatternListsItsFilesAndIsRememberedForTheNextUse) {
  std::vector<std::string> rows;
  std::string result = Request([&] {
    Type("*.bib");
    console.Then([&] {
      for (int i = 0; i < 6; ++i) rows.push_back(ListRow(i));
    });
    console.Key(KEY_ESC);
  });
  EXPECT_EQ(result, "");
  EXPECT_EQ(rows[3].substr(0, 4), "sub ");
  EXPECT_EQ(rows[4].substr(0, 12), "refs    .bib");
  EXPECT_EQ(rows[5].substr(0, 12), std::string(12, ' '));  // a.tex is not listed
  EXPECT_STREQ(VarGetString(kVarRequesterPattern), "*.bib");

  std::string field;
  Request([&] {
    console.Then([&] { field = Field(); });
    console.Key(KEY_ESC);
  });
  EXPECT_EQ(field.substr(0, 6), "*.bib ");
}

TEST_F(FileRequesterTest, TypedNamesAndDirectories) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    std::string result;  // relative to the temporary directory
  };
  const Case cases[] = {
      {"a file", {"a.tex"}, "a.tex"},
      {"a new name gets .tex", {"paper"}, "paper.tex"},
      {"a trailing dot is removed", {"paper."}, "paper"},
      {"a name with a dot stays", {"new.sty"}, "new.sty"},
      {"blanks kept", {"my paper"}, "my paper.tex"},
      {"a sub-directory, then a name", {"sub", "inner.tex"}, "sub/inner.tex"},
      {"a path in one", {"sub/x"}, "sub/x.tex"},
      {"up again", {"sub", "..", "a.tex"}, "a.tex"},
      {"up with a slash", {"sub", "../", "refs.bib"}, "refs.bib"},
      {"home", {"~", "notes.tex"}, "~notes.tex"},
      {"a path from home", {"~/notes.tex"}, "~notes.tex"},
  };
  for (const Case& c : cases) {
    std::string result = Request([&] {
      for (const std::string& t : c.typed) Type(t);
    });
    std::string expected = c.result[0] == '~' ? home.File(c.result.substr(1)) : dir.File(c.result);
    EXPECT_EQ(result, expected) << c.name;
  }
}

TEST_F(FileRequesterTest, UpOneLevelTheDirectoryLeftIsSelected) {
  dir.Write("sub/deeper/x.tex", "x");
  std::string result = Request([&] {
    Type("sub");
    // Into "deeper" by the list, then ".." by the list: the list keeps the
    // focus and "deeper" is the current entry, so Enter goes back in.
    console.Key(KEY_TAB).Key(KEY_DOWN).Key(KEY_DOWN).Key(KEY_DOWN).Key(KEY_RETURN);
    console.Key(KEY_DOWN).Key(KEY_DOWN).Key(KEY_RETURN);
    console.Key(KEY_RETURN);
    console.Key(KEY_BACK_TAB).Keys("x.tex").Key(KEY_RETURN);
  });
  EXPECT_EQ(result, dir.File("sub/deeper/x.tex"));
}

TEST_F(FileRequesterTest, TheRootsAreTheFirstEntries) {
  std::string first;
  Request([&] {
    console.Then([&] { first = ListRow(0); });
    console.Key(KEY_TAB).Key(KEY_RETURN).Key(KEY_ESC);  // [/] chosen in the list
  });
  EXPECT_EQ(first.substr(0, 3), "[/]");
  EXPECT_EQ(ended, "/");
  Request([&] { console.Key(KEY_TAB).Key(KEY_DOWN).Key(KEY_RETURN).Key(KEY_ESC); });
  EXPECT_EQ(ended, home.path());
  Request([&] {
    Type("/");
    console.Key(KEY_ESC);
  });
  EXPECT_EQ(ended, "/");
}

TEST_F(FileRequesterTest, NamesFromTheListComeBackExactly) {
  const std::string names[] = {
      "caf\xC3\xA9 menu.tex",                                 // non-ASCII, a blank
      "\xE6\x97\xA5\xE6\x9C\xAC.tex",                         // letters the screen lacks
      "a\nb.tex",                                             // a newline
      "\xFF\xFE.tex",                                         // no UTF-8
      "a-name-much-longer-than-the-columns-of-the-list.tex",  // shown shortened
      std::string(251, 'n') + ".tex",                         // 255 bytes
  };
  for (const std::string& name : names) {
    TempDir one;
    one.Write(name, "x");
    std::string row, field;
    ScopedCwd here(one.path());
    console.Key(KEY_TAB).Key(KEY_DOWN).Key(KEY_DOWN).Key(KEY_DOWN);
    console.Then([&] {
      row = ListRow(3);
      field = Field();
    });
    console.Key(KEY_RETURN);
    char result[kDosPathMax];
    FileRequester("Visit File", result, sizeof result, nullptr, -1);
    EXPECT_EQ(std::string(result), one.File(name));
    EXPECT_EQ(row.size(), 40u);
    EXPECT_EQ(row.substr(21, 3), "1  ") << row;  // size and date in place
    EXPECT_EQ(row[26], '.') << row;
    EXPECT_NE(field, std::string(39, ' '));  // the name went into the field
    // OK on the field's copy returns the same exact name.
    console.Key(KEY_TAB).Key(KEY_DOWN).Key(KEY_DOWN).Key(KEY_DOWN).Key(KEY_TAB).Key(KEY_RETURN);
    FileRequester("Visit File", result, sizeof result, nullptr, -1);
    EXPECT_EQ(std::string(result), one.File(name));
  }
}

TEST_F(FileRequesterTest, OpenFilesAndDirectoriesHaveTheirColours) {
  VarSetString(kVarSlotPath + 3, dir.File("a.tex").c_str());
  int aColour = -1, bibColour = -1, subColour = -1;
  Request([&] {
    console.Then([&] {
      // /, ~, .., sub, a.tex, refs.bib; the current entry is [/].
      subColour = console.Attribute(kListTextX, kListY + 3);
      aColour = console.Attribute(kListTextX, kListY + 4);
      bibColour = console.Attribute(kListTextX, kListY + 5);
    });
    console.Key(KEY_ESC);
  });
  EXPECT_EQ(aColour, UiScreen::Attr(Palette::ListHilite));
  EXPECT_EQ(bibColour, UiScreen::Attr(Palette::List));
  EXPECT_EQ(subColour, UiScreen::Attr(Palette::ListItalic));
  EXPECT_EQ(IsOpenInSlot("a.tex", dir.path().c_str()), 4);
  EXPECT_EQ(IsOpenInSlot("A.tex", dir.path().c_str()), 0);  // names keep their case
  ScopedCwd here(dir.path());
  EXPECT_EQ(IsOpenInSlot("a.tex", nullptr), 4);
}

TEST_F(FileRequesterTest, AStartPathGivesTheDirectoryNameAndPattern) {
  std::string field, row4;
  std::string result = Request(
      [&] {
        console.Then([&] {
          field = Field();
          row4 = ListRow(3);
        });
        console.Key(KEY_RETURN);
      },
      256, dir.File("sub/inner.tex").c_str());
  EXPECT_EQ(result, dir.File("sub/inner.tex"));
  EXPECT_EQ(field.substr(0, 10), "inner.tex ");
  EXPECT_EQ(row4.substr(0, 12), "inner   .tex");
  EXPECT_EQ(ended, dir.File("sub"));
  EXPECT_STREQ(VarGetString(kVarRequesterPattern, "none"), "none");  // the start's pattern is not kept
}

TEST_F(FileRequesterTest, SortOptionsAreChosenInTheirDialog) {
  dir.Write("big.tex", std::string(100, 'b'));
  std::string row4;
  Request([&] {
    // Options..., Size, Reverse Order, OK.
    console.Key(BiosAltKey('o')).Key(BiosAltKey('s')).Key(BiosAltKey('r'));
    console.Key(KEY_TAB).Key(KEY_RETURN);
    console.Then([&] { row4 = ListRow(4); });
    console.Key(KEY_ESC);
  });
  EXPECT_EQ(VarGetWord(kVarSortOptions), SORT_SIZE | SORT_REVERSE);
  EXPECT_EQ(row4.substr(0, 12), "big     .tex");  // the largest file first, below sub
}

TEST_F(FileRequesterTest, BadInputGetsAMessageNeverACrash) {
  mkfifo(dir.File("pipe.tex").c_str(), 0600);
  symlink("loop.tex", dir.File("loop.tex").c_str());
  // A name of 256 bytes, a typed path longer than the field.
  std::string result = Request([&] {
    Type(std::string(255, 'x'));  // ".tex" makes it too long
    Box();
    Type(std::string(1000, 'y'));
    Box();
    Type("pipe.tex");
    Box();
    Type("nowhere/a.tex");
    Box();
    console.Key(KEY_ESC);
  });
  EXPECT_EQ(result, "");
  EXPECT_TRUE(BoxSaid(0, "Name too long")) << boxes[0];
  EXPECT_TRUE(BoxSaid(1, "Name too long"));
  EXPECT_TRUE(BoxSaid(2, "is not a file"));
  EXPECT_TRUE(BoxSaid(3, "Invalid Directory:'nowhere/'"));
  EXPECT_EQ(ended, dir.path());
  // A symbolic link that loops is not listed and is only a name.
  EXPECT_EQ(Request([&] { Type("loop.tex"); }), dir.File("loop.tex"));
  // A result that would not fit the caller's buffer.
  boxes.clear();
  EXPECT_EQ(Request(
                [&] {
                  Type("a.tex");
                  Box();
                  console.Key(KEY_ESC);
                },
                8),
            "");
  EXPECT_TRUE(BoxSaid(0, "Name too long"));
}

TEST_F(FileRequesterTest, ADirectoryThatVanishes) {
  // A sub-directory removed while it is listed.
  std::string result = Request(
      [&] {
        console.Then([&] { rmdir(dir.File("gone").c_str()); });
        console.Key(KEY_TAB).Key(KEY_DOWN).Key(KEY_DOWN).Key(KEY_DOWN).Key(KEY_RETURN);
        Box();
        console.Key(KEY_ESC);
      },
      256, (mkdir(dir.File("gone").c_str(), 0700), nullptr));
  EXPECT_EQ(result, "");
  EXPECT_TRUE(BoxSaid(0, "Invalid Directory:'gone'")) << (boxes.empty() ? "" : boxes[0]);
  // The current directory itself removed: the requester goes home.
  boxes.clear();
  mkdir(dir.File("here").c_str(), 0700);
  {
    ScopedCwd inside(dir.File("here"));
    console.Then([&] { rmdir(dir.File("here").c_str()); });
    Type("*.tex");
    Box();
    console.Key(KEY_ESC);
    char out[256];
    FileRequester("Add File", out, sizeof out, nullptr, -1);
    EXPECT_EQ(Cwd(), home.path());
  }
  EXPECT_TRUE(BoxSaid(0, "Invalid Directory"));
}

TEST_F(FileRequesterTest, AnUnreadableDirectoryIsRefused) {
  mkdir(dir.File("locked").c_str(), 0);
  mkdir(dir.File("listless").c_str(), 0111);
  chmod(dir.path().c_str(), 0755);  // the ordinary user may read the rest
  int failed = RunUnprivileged([&] {
    std::string result = Request([&] {
      Type("locked");
      Box();
      console.Key(KEY_ESC);
    });
    if (result != "") return 1;
    if (!BoxSaid(0, "Invalid Directory:'locked'")) return 2;
    if (ended != dir.path()) return 3;
    // One that may be entered but not read: the message, then a list of
    // the roots and ".." to leave by.
    boxes.clear();
    std::string parent;
    result = Request([&] {
      Type("listless");
      Box();
      console.Then([&] { parent = ListRow(2); });
      console.Key(KEY_TAB).Key(KEY_DOWN).Key(KEY_DOWN).Key(KEY_RETURN).Key(KEY_ESC);
    });
    if (!BoxSaid(0, "Invalid Directory")) return 4;
    if (parent.substr(0, 4) != "[..]") return 5;
    if (ended != dir.path()) return 6;
    return 0;
  });
  if (failed == kCannotDropRoot) GTEST_SKIP() << "root could not be given up";
  EXPECT_EQ(failed, 0);
  chmod(dir.File("locked").c_str(), 0700);
}

}  // namespace
