// The menu engine driven through the real menu tree: the bar's geometry,
// the entry test, keyboard navigation and the mouse.
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/console/bios_keys.h"
#include "shell/menu_keys.h"
#include "shell/menu_tree.h"
#include "tests/support/shell_fixture.h"
#include "ui/menu_bar.h"
#include "ui/palette.h"

namespace {

constexpr int kEditTitleColumn = 20;  // a cell of "Edit" on the bar

// Each test queues a script and lets Run() play it. MenuRun goes on reading events until the menus
// close, so an open pull-down can be examined just from a Then callback. A title's window pointer
// tells whether its pull-down is open.
class MenuEngineTest : public ShellFixture {
 protected:
  // Reads the first event of the script and runs the menus on it.
  int Run(MenuHook hook = nullptr) { return MenuRun(MenuBar(), EventGet(), hook); }
  // The id combines title and row; File's first row gives 0x21. Rows count from 1, so an item
  // stands on screen row 1 + row, below the pull-down's top frame.
  static int Id(int title, int row) { return MenuCommandId(title, row); }
  static MenuTitle* Title(int position) { return MenuTitleAt(position); }
};

TEST_F(MenuEngineTest, TheBarPlacesEachTitleTwoColumnsAfterThePreviousZone) {
  EXPECT_EQ(console.Text(0, 0, 63),
            "  File  Utilities  Edit  Options  Miscellaneous  Help" + std::string(10, ' '));
  // A zone is the title's text with one blank on either side, and the zones touch. "File" fills
  // columns 2 to 5, so its zone is 1 to 6; the next starts at 7 and its text at 8.
  const std::tuple<int, int, int> zones[] = {
      {MENU_FILE, 1, 6},      {MENU_UTILITIES, 7, 17}, {MENU_EDIT, 18, 23},
      {MENU_OPTIONS, 24, 32}, {MENU_MISC, 33, 47},     {MENU_HELP, 48, 53},
  };
  for (auto [position, start, end] : zones) {
    SCOPED_TRACE(Title(position)->text);
    EXPECT_EQ(Title(position)->barStart, start);
    EXPECT_EQ(Title(position)->barEnd, end);
  }
  EXPECT_EQ(console.Text(0, 8, 9), "Utilities");
  EXPECT_EQ(ui.Attribute(2, 0), UiScreen::Attr(Palette::MenuHotKey)) << "F";
  EXPECT_TRUE(ui.RowHas(Palette::Menu, 3, 0, 5)) << "ile and the blanks after it";

  // The last argument is now 1, which draws the bar as inactive, hot letters included.
  MenuBarDraw(MenuBar(), 63, 1);
  EXPECT_TRUE(ui.RowHas(Palette::MenuDisable, 0, 0, 63)) << "inactive: everything dimmed";
}

TEST_F(MenuEngineTest, AHotKeyChoosesItsItemFromAnywhereWithoutDrawing) {
  const std::tuple<KeyCode, int, int> cases[] = {
      {KEY_F3, MENU_FILE, FILE_SET},
      {KEY_ALT_F4, MENU_FILE, FILE_EXIT},
      {BiosCtrlLetter('g'), MENU_EDIT, EDIT_GOTO_LINE},
      {KEY_INS, MENU_EDIT, EDIT_PASTE},
      {BiosFunctionKey(1, SHIFT_CTRL), MENU_HELP, HELP_LAST_TOPIC_ITEM},
  };
  // Paste is disabled and its hot key is still expected to choose it below. The flag stops an
  // item's letter in an open pull-down, but not its hot key, so a caller has to check for itself
  // whether the command can run.
  MenuItemAt(MENU_EDIT, EDIT_PASTE)->flags |= MI_DISABLED;
  std::vector<ScreenCell> before = ui.Snapshot();
  for (auto [key, title, row] : cases) {
    SCOPED_TRACE(MenuItemAt(title, row)->text);
    console.Key(key);
    EXPECT_EQ(Run(), Id(title, row) | MENU_BY_HOTKEY);
    EXPECT_EQ(MenuChosenItem(), MenuItemAt(title, row));
  }
  EXPECT_EQ(ui.Snapshot(), before);
  EXPECT_EQ(Id(MENU_FILE, FILE_SET) | MENU_BY_HOTKEY, 0x8021);
}

TEST_F(MenuEngineTest, EventsThatAreNotForTheMenus) {
  std::vector<ScreenCell> before = ui.Snapshot();
  console.Keys("f").Key(BiosAltKey('z')).Key(KEY_DOWN);
  // Help's zone ends at column 53, so 54 is the first cell that belongs to no title.
  console.Mouse(BUTTON_LEFT, 54, 0).Mouse(0, 54, 0);  // past "Help"
  console.Mouse(BUTTON_LEFT, 3, 5).Mouse(0, 3, 5);    // in the text
  console.Mouse(BUTTON_RIGHT, 3, 0).Mouse(0, 3, 0);   // the right button on a title
  for (const char* what :
       {"a plain letter", "Alt with no title's letter", "a key no item has",
        "a press past the last title", "", "a press below the bar", "", "the right button", ""}) {
    SCOPED_TRACE(what);
    // Each turn takes one event, so the list has one entry for each press and each release; the
    // empty names are the releases. The order must match the script above.
    EXPECT_EQ(Run(), MENU_NOT_FOR_MENUS);
  }
  EXPECT_EQ(ui.Snapshot(), before);
}

TEST_F(MenuEngineTest, AltLetterOpensThePullDownBelowItsTitle) {
  std::vector<ScreenCell> before = ui.Snapshot();
  console.Key(BiosAltKey('f')).Then([&] {
    EXPECT_EQ(ui.Char(1, 0), 0xB3) << "joints around the title";
    // The joints stand at barStart and barEnd, 1 and 6 for File, and the row below carries their
    // lower halves in the frame.
    EXPECT_EQ(ui.Char(6, 0), 0xB3);
    EXPECT_EQ(ui.Char(0, 1), 0xDA) << "the window hangs from column barStart-1";
    EXPECT_EQ(ui.Char(1, 1), 0xC1);
    EXPECT_EQ(ui.Char(6, 1), 0xC1);
    // Row 2: the first item, highlighted; its key two cells before the frame.
    MenuTitle* file = Title(MENU_FILE);
    EXPECT_EQ(file->width, 27) << "as wide as \"Shell Command...\" and \"Break\"";
    EXPECT_EQ(file->height, 16);
    // ui.Text takes the row first and then the column, whereas ui.Char and ui.Attribute take the
    // column first. This reads row 2 from column 1, the 25 cells between the two frames.
    EXPECT_EQ(ui.Text(2, 1, 25), " Set...              f3  ");
    // Just the blank and the "S" have the plain highlight; the "e" after them is the hot letter
    // and has its own colour.
    EXPECT_TRUE(ui.RowHas(Palette::MenuBar, 1, 2, 2));
    EXPECT_EQ(ui.Attribute(3, 2), UiScreen::Attr(Palette::MenuBarHot)) << "e";
    EXPECT_EQ(ui.Text(3, 2, 24), "Add...        shift+f3  ") << "the next item drawn normally";
    EXPECT_EQ(ui.Attribute(3, 3), UiScreen::Attr(Palette::Menu));
    EXPECT_EQ(ui.Text(10, 0, 27), "\xC3" + std::string(25, '\xC4') + "\xB4") << "a separator";
    EXPECT_EQ(ui.Char(26, 2), 0xB3) << "the right frame";
  });
  console.Key(KEY_ESC);
  EXPECT_EQ(Run(), MENU_CANCELLED);
  EXPECT_EQ(MenuChosenItem(), nullptr);
  EXPECT_EQ(ui.Snapshot(), before) << "closing puts back what the pull-down covered";
  EXPECT_EQ(Title(MENU_FILE)->window, nullptr);
}

TEST_F(MenuEngineTest, LeftAndRightWrapAroundTheBar) {
  // The callbacks look at the screen between the moves: from Help, Right goes to File, Left
  // returns to Help and Left again reaches Miscellaneous.
  console.Key(BiosAltKey('h')).Key(KEY_RIGHT).Then([&] {
    EXPECT_NE(Title(MENU_FILE)->window, nullptr) << "right of Help is File";
    EXPECT_EQ(Title(MENU_HELP)->window, nullptr);
  });
  console.Key(KEY_LEFT).Key(KEY_LEFT).Then([&] {
    EXPECT_NE(Title(MENU_MISC)->window, nullptr) << "left of File is Help, then Miscellaneous";
  });
  console.Key(KEY_RETURN);
  EXPECT_EQ(Run(), Id(MENU_MISC, MISC_ABOUT)) << "Enter picks the first item, without bit 15";
}

TEST_F(MenuEngineTest, UpAndDownMoveOverEnabledItemsAndWrap) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    int row;
  };
  // The highlight starts on row 1. For the separator, seven presses reach row 8 and the eighth
  // passes over row 9 to row 10. The case with disabled items needs just four presses to pass
  // three of them and stop on Merge.
  const Case cases[] = {
      {"Up from the first goes to the last", {KEY_UP}, FILE_EXIT},
      {"Down skips the separator",
       {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN},
       FILE_DOS_SHELL},
      {"Down from the last goes to the first", {KEY_UP, KEY_DOWN}, FILE_SET},
      {"disabled items are passed over", {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN}, FILE_MERGE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected row picks out the one case that wants disabled items. The flags are set or
    // cleared in every turn, so no case depends on what the one before it left in the menu tree.
    bool disable = c.row == FILE_MERGE;
    for (int row : {FILE_LAST, FILE_PREVIOUS, FILE_NEXT}) {
      MenuItem* item = MenuItemAt(MENU_FILE, row);
      item->flags = disable ? item->flags | MI_DISABLED : item->flags & ~MI_DISABLED;
    }
    console.Key(BiosAltKey('f'));
    for (KeyCode k : c.keys) console.Key(k);
    console.Key(KEY_RETURN);
    EXPECT_EQ(Run(), Id(MENU_FILE, c.row));
  }
}

TEST_F(MenuEngineTest, UpWrapsToTheLastEnabledItem) {
  MenuItemAt(MENU_FILE, FILE_EXIT)->flags |= MI_DISABLED;
  console.Key(BiosAltKey('f')).Key(KEY_UP).Key(KEY_RETURN);
  // With Exit disabled, going up from the first item has to pass over it after wrapping and stop
  // on the item before it.
  EXPECT_EQ(Run(), Id(MENU_FILE, FILE_SAVE_EXIT));
}

TEST_F(MenuEngineTest, KeysInAnOpenPullDown) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    int id;
  };
  const Case cases[] = {
      {"a plain letter chooses the item with that hot letter",
       {BiosAltKey('e'), BiosKeyForChar('g')},
       Id(MENU_EDIT, EDIT_GOTO_LINE)},
      {"in either case", {BiosAltKey('e'), BiosKeyForChar('G')}, Id(MENU_EDIT, EDIT_GOTO_LINE)},
      {"a hot key chooses its item in another menu, with bit 15",
       {BiosAltKey('e'), KEY_F3},
       Id(MENU_FILE, FILE_SET) | MENU_BY_HOTKEY},
      {"Alt with another title's letter opens that one",
       {BiosAltKey('f'), BiosAltKey('e'), KEY_RETURN},
       Id(MENU_EDIT, EDIT_SEARCH)},
      {"an unknown key is ignored and keeps the highlight",
       {BiosAltKey('f'), KEY_DOWN, BiosKeyForChar('q'), KEY_RETURN},
       Id(MENU_FILE, FILE_ADD)},
      {"the letter of a disabled item is ignored",
       {BiosAltKey('e'), BiosKeyForChar('u'), KEY_ESC},
       MENU_CANCELLED},
  };
  // Undo stays disabled for all the cases, but just the last one tries its letter. That letter
  // must neither choose nor close, which is why the case still needs an Esc.
  MenuItemAt(MENU_EDIT, EDIT_UNDO)->flags |= MI_DISABLED;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (KeyCode k : c.keys) console.Key(k);
    EXPECT_EQ(Run(), c.id);
  }
  // A run that stopped too early would leave keys behind for the next case, and this catches it
  // for the last one too.
  EXPECT_TRUE(console.ScriptEmpty());
}

TEST_F(MenuEngineTest, APlainLetterOutsideAPullDownIsNotForTheMenus) {
  // The same letter chooses Goto Line when Edit's pull-down is open; without one it is ordinary
  // typing and belongs to the editor.
  console.Keys("g");
  EXPECT_EQ(Run(), MENU_NOT_FOR_MENUS);
}

TEST_F(MenuEngineTest, PressingOnATitleAndDraggingOntoAnItemChoosesIt) {
  const int gotoRow = 1 + EDIT_GOTO_LINE;
  console.Mouse(BUTTON_LEFT, kEditTitleColumn, 0).Then([&] {
    EXPECT_NE(Title(MENU_EDIT)->window, nullptr) << "the press opens the pull-down";
    EXPECT_TRUE(ui.RowHas(Palette::MenuBar, 20, 0, 3)) << "and highlights the title";
  });
  // The pointer first crosses row 1, the top frame, where there is no item. Passing over it with
  // the button held must not end the drag.
  console.Mouse(BUTTON_LEFT, kEditTitleColumn, 1).Mouse(BUTTON_LEFT, kEditTitleColumn, gotoRow);
  console.Then([&] {
    EXPECT_TRUE(ui.RowHas(Palette::Menu, 20, 0, 3)) << "the title is normal again";
    EXPECT_EQ(ui.Attribute(kEditTitleColumn, gotoRow), UiScreen::Attr(Palette::MenuBar));
  });
  // No button held means the release, and it chooses the item below the pointer.
  console.Mouse(0, kEditTitleColumn, gotoRow);
  EXPECT_EQ(Run(), Id(MENU_EDIT, EDIT_GOTO_LINE));
  EXPECT_EQ(Title(MENU_EDIT)->window, nullptr);
}

TEST_F(MenuEngineTest, DraggingAlongTheBarSwitchesTitles) {
  // Column 3 lies in File's zone and column 20 in Edit's, so the drag closes one pull-down and
  // opens the other without a new press.
  console.Mouse(BUTTON_LEFT, 3, 0).Mouse(BUTTON_LEFT, kEditTitleColumn, 0).Then([&] {
    EXPECT_EQ(Title(MENU_FILE)->window, nullptr);
    EXPECT_NE(Title(MENU_EDIT)->window, nullptr);
    EXPECT_TRUE(ui.RowHas(Palette::Menu, 3, 0, 3)) << "File is drawn normally again";
  });
  console.Mouse(0, kEditTitleColumn, 0).Then([&] {
    EXPECT_NE(Title(MENU_EDIT)->window, nullptr) << "released on the title: it stays open";
  });
  // The highlight starts on Search, the first item, so one Down reaches Query.
  console.Key(KEY_DOWN).Key(KEY_RETURN);
  EXPECT_EQ(Run(), Id(MENU_EDIT, EDIT_QUERY));
}

TEST_F(MenuEngineTest, ReleasingWhereNoItemIsChoosesNothing) {
  // Edit's pull-down: columns 17-45, rows 1-19; items from row 2.
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> drag;  // cells passed with the button held
    std::pair<int, int> release;
    std::vector<KeyCode> after;
    int id;
  };
  // What a release does depends on the path to it. Once the drag has highlighted an item, letting
  // go on the frame or a separator cancels. Going straight from the title to the frame touches no
  // item, so the menu stays open and Return still picks the first one. Outside the pull-down and
  // the titles, a release cancels in any case.
  const Case cases[] = {
      {"over an item, then released on the frame", {{20, 2}}, {20, 19}, {}, MENU_CANCELLED},
      {"over an item, then released on a separator", {{20, 2}}, {20, 5}, {}, MENU_CANCELLED},
      {"released outside the pull-down", {{20, 2}}, {60, 10}, {}, MENU_CANCELLED},
      {"released past the last title", {{58, 0}}, {60, 0}, {}, MENU_CANCELLED},
      {"straight onto the frame: ignored, the menu stays",
       {{17, 8}},
       {17, 8},
       {KEY_RETURN},
       Id(MENU_EDIT, EDIT_SEARCH)},
  };
  std::vector<ScreenCell> before = ui.Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A tick between the reports, so that each is seen on its own.
    console.Mouse(BUTTON_LEFT, kEditTitleColumn, 0).Idle(1);
    for (auto [x, y] : c.drag) console.Mouse(BUTTON_LEFT, x, y).Idle(1);
    console.Mouse(0, c.release.first, c.release.second);
    for (KeyCode k : c.after) console.Key(k);
    EXPECT_EQ(Run(), c.id);
    // The menus have closed in each case, even the one that chose an item, so the covered cells
    // must be back.
    EXPECT_EQ(ui.Snapshot(), before);
  }
}

TEST_F(MenuEngineTest, AClickOnATitleLeavesItsPullDownToTheKeyboard) {
  // The release on the title does not close what the press opened, so the menu then waits for a
  // key or another click.
  console.Click(3, 0).Then([&] { EXPECT_NE(Title(MENU_FILE)->window, nullptr); });
  console.Click(5, 1 + FILE_VISIT);
  EXPECT_EQ(Run(), Id(MENU_FILE, FILE_VISIT)) << "then a click on an item chooses it";
}

TEST_F(MenuEngineTest, APressOutsideTheOpenPullDownLeavesTheMenus) {
  // No release is queued: the press alone must be enough to leave.
  console.Key(BiosAltKey('f')).Mouse(BUTTON_LEFT, 60, 12);
  EXPECT_EQ(Run(), MENU_CANCELLED);
}

TEST_F(MenuEngineTest, APullDownWithoutHotKeysIsTenColumnsWiderThanItsLongestText) {
  console.Key(BiosAltKey('o')).Then([&] {
    // "&Customize Menu..." has 18 characters with its '&': 4 + 18 + 5 ("Break") + 1.
    EXPECT_EQ(Title(MENU_OPTIONS)->width, 28);
    // The window starts one column left of the title's zone, 24 - 1 = 23, and its last column is
    // 23 + 28 - 1 = 50.
    EXPECT_EQ(ui.Char(23 + 27, 2), 0xB3) << "the right frame";
  });
  console.Key(KEY_ESC);
  Run();
}

TEST_F(MenuEngineTest, TheHookHearsOpeningHighlightsAndClosing) {
  // Being static, the list can be used by the lambda without a capture. It also outlives the test,
  // so it is emptied before each use.
  static std::vector<std::tuple<MenuTitle*, MenuItem*, int>> heard;
  heard.clear();
  console.Key(BiosAltKey('f')).Key(KEY_DOWN).Key(KEY_ESC);
  Run([](MenuTitle* t, MenuItem* i, int reason) { heard.emplace_back(t, i, reason); });
  MenuTitle* file = Title(MENU_FILE);
  // Opening is reported before the first highlight, and the first item is reported although no key
  // moved to it. Opening and closing concern the whole pull-down and carry no item.
  std::vector<std::tuple<MenuTitle*, MenuItem*, int>> expected = {
      {file, nullptr, MENU_OPENING},
      {file, MenuItemAt(MENU_FILE, FILE_SET), MENU_HIGHLIGHTED},
      {file, MenuItemAt(MENU_FILE, FILE_ADD), MENU_HIGHLIGHTED},
      {file, nullptr, MENU_CLOSED},
  };
  EXPECT_EQ(heard, expected);
}

TEST_F(MenuEngineTest, TheAcceleratorEndsTwoCellsBeforeTheFrame) {
  console.Key(BiosAltKey('e')).Then([&] {
    MenuTitle* edit = Title(MENU_EDIT);
    // The right frame's column: the window starts at 17 and ends at 45. The 17 cells before the
    // frame, 28 to 44, hold the 15 characters of "num-, shift+Del" and two blanks.
    int frame = edit->barStart - 1 + edit->width - 1;
    EXPECT_EQ(ui.Text(1 + EDIT_CUT, frame - 17, 17), "num-, shift+Del  ");
    EXPECT_EQ(ui.Text(1 + EDIT_PASTE, frame - 11, 11), "shift+Ins  ");
    EXPECT_EQ(ui.Text(1 + EDIT_QUERY, edit->barStart + 1, 10), "Query s&r.")
        << "a doubled '&' is shown once";
  });
  console.Key(KEY_ESC);
  Run();
}

}  // namespace
