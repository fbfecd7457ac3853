/*
 * Runs the help viewer on an 80 x 25 memory console. Each test first queues keys, mouse events and
 * checking callbacks, then calls ShowHelp or LastHelpTopic, which works through that queue until
 * the viewer closes. The callbacks are therefore the place to look at title, text, colours and
 * cursor while the window is open. An empty script at the end shows that the viewer took all the
 * input. The fixture writes a database image to a temporary file and installs its path together
 * with two hooks for the marked word, whose state lies at file level.
 */
#include "shell/help_viewer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/console/bios_keys.h"
#include "help/context.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "tests/help/help_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_screen.h"
#include "tools/helpc/help_writer.h"
#include "ui/palette.h"

namespace {

// The viewer's window on 80 x 25: (7, 2), the text from (10, 4).
constexpr int kTitleRow = 2, kTextX = 10, kTextY = 4;

// The hooks are free functions with no way to the fixture, so what they share with the tests lies
// here. Null means that nothing is marked.
const char* marked = nullptr;
int marksDropped = 0;

// Without a mark it returns false and leaves the buffer alone. A word longer than the buffer is
// cut to size - 1 characters and still terminated.
bool MarkedText(char* out, size_t size) {
  if (!marked) return false;
  std::snprintf(out, size, "%s", marked);
  return true;
}
// Only counts the call. The word in `marked` stays set, so a later ShowHelp(-1) in the same test
// finds it again until the test changes it.
void DropMark() {
  ++marksDropped;
}

class HelpViewerTest : public ::testing::Test {
 protected:
  // The help context and the two variables outlive a test, so they are reset before a fresh
  // database is installed.
  void SetUp() override {
    ClearHelpContext();
    marked = nullptr;
    marksDropped = 0;
    UseDatabase(CompileHelp(kSmallHelp));
  }
  void TearDown() override {
    ShowHelpInstall(nullptr);
    ClearHelpContext();
  }
  // Writes the bytes as they are, so a damaged image can be installed as well. The same file name
  // is used again, and a test may change databases between two calls of the viewer.
  void UseDatabase(const std::string& image) {
    dir.Write("pw.hlp", image);
    HelpViewerInstall(dir.File("pw.hlp").c_str(), HelpMarkHooks{MarkedText, DropMark});
  }
  // The title stands in the window's top border, read from one column past the left edge at 7, so
  // border characters surround it until Trimmed takes them off.
  std::string Title() const { return Trimmed(ui.Text(kTitleRow, 8, 63)); }
  std::string Line(int row) const { return Trimmed(ui.Text(kTextY + row, kTextX, 59)); }
  // 0xC4 is the horizontal line of code page 437. A string of nothing but blanks and lines gives
  // "".
  static std::string Trimmed(std::string s) {
    size_t a = s.find_first_not_of(" \xC4"), b = s.find_last_not_of(" \xC4");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
  }
  // Searches row by row, so a text that is broken over two rows is not found.
  bool Shows(const std::string& text) const {
    for (int y = 0; y < 25; ++y) {
      if (ui.Text(y, 0, 80).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The hardware cursor, relative to the text's first cell.
  std::pair<int, int> Cursor() const {
    // Bytes 2 and 3 hold the column and row on the whole screen; screen cell (13, 4) becomes (3,
    // 0).
    uint8_t cursor[4];
    CursorRead(0xFF, cursor);
    return {cursor[2] - kTextX, cursor[3] - kTextY};
  }

  TempDir dir;
  UiScreen ui{25};
  // Refers into `ui` and so must stay declared after it, as members are initialised in that order.
  MemoryConsole& console = ui.console;
};

// In "Go back or to B." the buttons start at columns 3 ("back") and 14 ("B"), which are the cursor
// positions expected below.
TEST_F(HelpViewerTest, ButtonsLeadToTopicsAndBackReturns) {
  console
      .Then([&] {
        EXPECT_EQ(Title(), "Help: Goto Line");
        EXPECT_EQ(Line(0), "Go back or to B.");
        EXPECT_EQ(Line(2), "no buttons here");
        // A new topic's cursor is on its first button, drawn as a button.
        EXPECT_EQ(Cursor(), std::make_pair(3, 0));
        EXPECT_EQ(ui.Attribute(kTextX + 3, kTextY), UiScreen::Attr(Palette::HelpButton));
        EXPECT_EQ(ui.Attribute(kTextX, kTextY), UiScreen::Attr(Palette::HelpText));
      })
      .Key(KEY_TAB)
      .Then([&] { EXPECT_EQ(Cursor(), std::make_pair(14, 0)); })
      .Key(KEY_RETURN)
      .Then([&] {
        EXPECT_EQ(Title(), "Help: B");
        EXPECT_EQ(ui.Attribute(kTextX, kTextY), UiScreen::Attr(Palette::HelpBoldface));
        EXPECT_EQ(ui.Attribute(kTextX + 9, kTextY), UiScreen::Attr(Palette::HelpItalic));
      })
      .Key(KEY_ALT_B)  // Alt+B: Back
      .Then([&] {
        EXPECT_EQ(Title(), "Help: Goto Line");
        EXPECT_EQ(Cursor(), std::make_pair(14, 0)) << "back where the button was chosen";
      })
      .Key(KEY_ALT_C)  // Alt+C: Contents
      .Then([&] {
        EXPECT_EQ(Title(), "Help: Contents");
        EXPECT_EQ(Cursor(), std::make_pair(0, 0));
      })
      .Key(KEY_ESC);
  ShowHelp(HELP_GOTO);
  EXPECT_FALSE(Shows("Help:")) << "the window is closed";
  EXPECT_TRUE(console.ScriptEmpty());

  // Last Topic comes back to the topic left, at its place.
  console.Then([&] { EXPECT_EQ(Title(), "Help: Contents"); }).Key(KEY_ESC);
  // Esc closed the viewer on Contents, so that is the topic expected here, not the GOTO that
  // ShowHelp was called with.
  LastHelpTopic();
  EXPECT_TRUE(console.ScriptEmpty());
}

TEST_F(HelpViewerTest, TextAreaKeysMoveTheCursor) {
  console.Key(KEY_DOWN)
      .Key(KEY_DOWN)
      .Then([&] { EXPECT_EQ(Cursor(), std::make_pair(3, 2)); })
      .Key(KEY_TAB)
      .Then([&] { EXPECT_EQ(Cursor(), std::make_pair(3, 2)) << "no button after the cursor"; })
      .Key(KEY_RETURN)  // not on a button: ignored
      .Key(KEY_LEFT)
      .Key(KEY_LEFT)
      .Key(KEY_LEFT)
      .Key(KEY_LEFT)
      .Then([&] { EXPECT_EQ(Cursor(), std::make_pair(0, 2)); });
  // From column 0, 70 steps are more than the row has, so the cursor must stop at 58, the last of
  // 59 columns. Home and End then change only the row.
  for (int i = 0; i < 70; ++i) console.Key(KEY_RIGHT);
  console.Then([&] { EXPECT_EQ(Cursor(), std::make_pair(58, 2)); })
      .Key(KEY_HOME)
      .Then([&] { EXPECT_EQ(Cursor(), std::make_pair(58, 0)); })
      .Key(KEY_END)
      .Then([&] {
        EXPECT_EQ(Cursor(), std::make_pair(58, 4));
        EXPECT_EQ(Title(), "Help: Goto Line");
      })
      .Key(KEY_ESC);
  ShowHelp(HELP_GOTO);
  EXPECT_TRUE(console.ScriptEmpty());
}

// A topic whose first button lies below the first page opens at its top:
// the cursor goes to the button only when it can be seen there.
TEST_F(HelpViewerTest, ATopicWithItsFirstButtonFarDownOpensAtItsTop) {
  std::string sources = "@topic DEFAULT\n@title Contents\nSee @[LONG].\n@topic LONG\n@title Long\n";
  for (int i = 0; i < 20; ++i) sources += " line " + std::to_string(i) + "\n";
  sources += "@[DEFAULT|back]\n";
  UseDatabase(CompileHelp(sources));
  // ShowHelp(-1) names no topic, so the marked word opens LONG directly.
  marked = "LONG";
  console
      .Then([&] {
        EXPECT_EQ(Title(), "Help: Long");
        EXPECT_EQ(Line(0), "line 0");
        EXPECT_EQ(Cursor(), std::make_pair(0, 0));
      })
      .Key(KEY_TAB)
      .Then([&] {
        EXPECT_EQ(Line(13), "back");
        EXPECT_EQ(Cursor(), std::make_pair(0, 13));
      })
      .Key(KEY_ESC);
  ShowHelp(-1);
  EXPECT_TRUE(console.ScriptEmpty());
}

TEST_F(HelpViewerTest, AClickOnAButtonFollowsIt) {
  // Column 4 is the "a" of "back", so a hit inside the button counts, not just one on its first
  // cell. The second event, with no button down, is the release.
  console.Mouse(BUTTON_LEFT, kTextX + 4, kTextY)
      .Mouse(0, kTextX + 4, kTextY)
      .Then([&] { EXPECT_EQ(Title(), "Help: Contents"); })
      .Click(kTextX + 30, kTextY + 2)  // plain text: the cursor moves, nothing is followed
      .Then([&] {
        EXPECT_EQ(Title(), "Help: Contents");
        EXPECT_EQ(Cursor(), std::make_pair(30, 2));
      })
      .Key(KEY_ESC);
  ShowHelp(HELP_GOTO);
  EXPECT_TRUE(console.ScriptEmpty());
}

TEST_F(HelpViewerTest, TheContextOrTheMarkedWordChoosesTheTopic) {
  // With -1 and no mark, the pushed context decides.
  PushHelpContext(HELP_GOTO);
  console.Then([&] { EXPECT_EQ(Title(), "Help: Goto Line"); }).Key(KEY_ESC);
  ShowHelp(-1);
  PopHelpContext();

  marked = "b2";
  console.Then([&] { EXPECT_EQ(Title(), "Help: B"); }).Key(KEY_ESC);
  ShowHelp(-1);
  // Still 1 after two calls, as the first had no mark to drop.
  EXPECT_EQ(marksDropped, 1);

  marked = "\\nosuchcommand";
  console
      .Then([&] {
        EXPECT_TRUE(Shows("Help on topic not found:"));
        EXPECT_TRUE(Shows("'\\nosuchcommand'"));
      })
      .Key(KEY_RETURN)
      .Then([&] { EXPECT_EQ(Title(), "Help: Contents"); })
      .Key(KEY_ESC);
  ShowHelp(-1);
  EXPECT_TRUE(console.ScriptEmpty());
}

// Ctrl+N marks a command without its backslash: the word is tried with
// one when it names no topic itself.
TEST_F(HelpViewerTest, AMarkedWordIsAlsoTriedAsACommand) {
  // Reached from the last topic of the small database.
  UseDatabase(CompileHelp(std::string(kSmallHelp) + "@[\\section] @[section]\n" +
                          "@topic \\section\n@title The section command\ntext\n"
                          "@topic section\n@title Sections in general\ntext\n"));
  struct {
    const char* word;
    const char* title;
  } cases[] = {
      {"section", "Help: Sections in general"},  // the word itself first
      {"\\section", "Help: The section command"},
      {"b2", "Help: B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    marked = c.word;
    console.Then([&] { EXPECT_EQ(Title(), c.title); }).Key(KEY_ESC);
    ShowHelp(-1);
  }
  // This database has no plain "section" topic, so the same word now has to reach "\section".
  UseDatabase(CompileHelp(std::string(kSmallHelp) + "@[\\section]\n" +
                          "@topic \\section\n@title The section command\ntext\n"));
  marked = "section";
  console.Then([&] { EXPECT_EQ(Title(), "Help: The section command"); }).Key(KEY_ESC);
  ShowHelp(-1);
  marked = "nosuch";
  // The quote directly before the word shows that the message names it as marked, without the
  // backslash that was tried.
  console.Then([&] { EXPECT_TRUE(Shows("'nosuch'")); })
      .Key(KEY_RETURN)
      .Key(KEY_ESC);
  ShowHelp(-1);
  EXPECT_TRUE(console.ScriptEmpty());
}

TEST_F(HelpViewerTest, BrokenDatabasesGiveTheirMessages) {
  std::string good = CompileHelp(kSmallHelp);
  std::string wrongId = good;
  wrongId[1] = 'W';
  std::string noTree = good;
  // Overwrites bytes 4 to 1027 in place, so the identifier and the file's length stay right and a
  // different message is due.
  noTree.replace(4, 1024, std::string(1024, '\0'));
  // The cut at 1100 bytes lies behind the 1028 bytes touched above, so the image loses only what
  // follows them.
  struct Case {
    const char* name;
    std::string image;
    const char* message;
  } cases[] = {
      {"wrong identifier", wrongId, "Help File Corrupt:"},
      {"truncated", good.substr(0, 1100), "Help File Corrupt:"},
      {"no frequencies", noTree, "Unable to expand database"},
  };
  for (const Case& c : cases) {
    UseDatabase(c.image);
    console
        .Then([&] {
          EXPECT_TRUE(Shows(c.message)) << c.name;
          // The corrupt file is named.
          if (std::strstr(c.message, "Corrupt")) {
            // The directory is temporary, so only the end of the path and its closing quote are
            // compared.
            EXPECT_TRUE(Shows("pw.hlp'")) << c.name;
          }
        })
        .Key(KEY_RETURN);
    ShowHelp(HELP_GOTO);
    EXPECT_FALSE(Shows("Help:")) << c.name << ": no text is shown";
    EXPECT_TRUE(console.ScriptEmpty()) << c.name;
  }
  HelpViewerInstall(dir.File("missing.hlp").c_str(), HelpMarkHooks{MarkedText, DropMark});
  console.Then([&] { EXPECT_TRUE(Shows("System Error")); }).Key(KEY_RETURN);
  ShowHelp(HELP_DEFAULT);
  EXPECT_TRUE(console.ScriptEmpty());
}

TEST_F(HelpViewerTest, AColourThePaletteLacksIsDrawnAsText) {
  // Built by hand and given straight to the writer, without any help source. The literal is split
  // because "\xC8b" would be read as one hex escape.
  HelpCompiled hostile;
  hostile.topics.push_back(HelpCompiledTopic{"DEFAULT",
                                             " C",
                                             {"a\x01\xC8"
                                              "b"}});
  std::string image, error;
  ASSERT_TRUE(HelpWriteDatabase(hostile, image, error)) << error;
  UseDatabase(image);
  console
      .Then([&] {
        // The byte 1 and the colour byte after it take no cells, so "b" stands at column 1.
        EXPECT_EQ(Line(0), "ab");
        EXPECT_EQ(ui.Attribute(kTextX + 1, kTextY), UiScreen::Attr(Palette::HelpText));
      })
      .Key(KEY_ESC);
  ShowHelp(HELP_DEFAULT);
  EXPECT_TRUE(console.ScriptEmpty());
}

TEST_F(HelpViewerTest, LastTopicWithAnEmptyHistoryShowsTheFirstTopic) {
  // A viewer that closes on a message leaves no history.
  UseDatabase("XX");
  // Return answers the message about the unusable database, and the viewer ends without having
  // shown a topic.
  console.Key(KEY_RETURN);
  ShowHelp(HELP_DEFAULT);
  UseDatabase(CompileHelp(kSmallHelp));
  console.Then([&] { EXPECT_TRUE(Shows("Help on topic not found:")); })
      .Key(KEY_RETURN)
      .Then([&] { EXPECT_EQ(Title(), "Help: Contents"); })
      .Key(KEY_ESC);
  LastHelpTopic();
  EXPECT_TRUE(console.ScriptEmpty());
}

}  // namespace

namespace {

TEST_F(HelpViewerTest, TheWheelScrollsTheText) {
  std::string sources = "@topic DEFAULT\n@title Contents\n";
  // Indented lines are kept as they stand, one a row.
  for (int i = 0; i < 40; ++i) sources += "  line " + std::to_string(i) + "\n";
  UseDatabase(CompileHelp(sources));
  console.Then([&] { EXPECT_EQ(Line(0), "line 0"); })
      .Wheel(2, kTextX + 5, kTextY + 3)
      .Then([&] { EXPECT_EQ(Line(0), "line 6") << "three lines a notch"; })
      .Wheel(-1, kTextX + 5, kTextY + 3)
      .Then([&] { EXPECT_EQ(Line(0), "line 3"); })
      .Key(KEY_ESC);
  ShowHelp(HELP_DEFAULT);
  EXPECT_TRUE(console.ScriptEmpty());
}

}  // namespace
