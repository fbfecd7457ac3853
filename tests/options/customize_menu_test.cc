// The Customize Menu: the list of the user's Utilities entries, adding,
// editing, removing several at once, moving, the 14-entry limit, and
// nothing stored before OK.
#include "options/customize_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console/bios_keys.h"
#include "core/varstore.h"
#include "shell/menu_tree.h"
#include "shell/option_commands.h"
#include "shell/utilities_menu.h"
#include "tests/support/ui_screen.h"
#include "ui/palette.h"
#include "ui/toolkit.h"

namespace {

using Strings = std::vector<std::string>;

// The window, 46 x 17, centred on 80 x 25; the list's entries from (21, 7).
constexpr int kX = 17, kY = 4;
constexpr int kEntryX = kX + 4, kEntryY = kY + 3;

class CustomizeMenuTest : public ::testing::Test {
 protected:
  void TearDown() override { BuildUtilitiesMenu(); }
  // Entries named by their letters: command "run a", help "help a".
  void Preset(const std::string& names) {
    for (int id = 103; id <= 158; ++id) VarSet(id, nullptr, 0);
    for (size_t k = 0; k < names.size(); ++k) {
      int base = 103 + 4 * static_cast<int>(k);
      std::string n(1, names[k]);
      VarSetString(base, ("run " + n).c_str());
      VarSetString(base + 1, ("help " + n).c_str());
      VarSetString(base + 2, ("&" + n).c_str());
      VarSetLong(base + 3, static_cast<uint32_t>(k & 3));
    }
  }
  // The stored names, up to the first empty one.
  std::string Names() const {
    std::string names;
    for (int k = 0; k < kMenuEntries; ++k) {
      const char* name = VarGetString(kVarUserEntryName + 4 * k);
      if (!*name) break;
      names += name[0] == '&' ? name[1] : name[0];
    }
    return names;
  }
  std::string Entry(int i) const { return ui.Text(kEntryY + i, kEntryX, 17); }
  void ClickOk() { ui.console.Click(kX + 3, kY + 14); }
  void ClickCancel() { ui.console.Click(kX + 26, kY + 14); }

  UiScreen ui;
};

TEST_F(CustomizeMenuTest, ConfirmingUnchangedRewritesTheEntries) {
  Preset("abc");
  VarSetString(kVarUserEntryTemplate + 4 * 5, "stale");  // beyond the entries in use
  ui.console.Then([&] {
    EXPECT_EQ(Entry(0), "&a               ");
    EXPECT_EQ(Entry(2), "&c               ");
    EXPECT_EQ(Entry(3), std::string(17, ' '));
  });
  ClickOk();
  EXPECT_TRUE(CustomizeMenuDialog());
  EXPECT_EQ(Names(), "abc");
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(VarGetString(kVarUserEntryTemplate + 4 * k), "run " + std::string(1, 'a' + k));
    EXPECT_EQ(VarGetString(kVarUserEntryStatus + 4 * k), "help " + std::string(1, 'a' + k));
    EXPECT_EQ(VarGetLong(kVarUserEntryFlags + 4 * k), static_cast<uint32_t>(k & 3));
    EXPECT_EQ(VarLength(kVarUserEntryFlags + 4 * k), 4u);
  }
  EXPECT_EQ(VarLength(kVarUserEntryTemplate + 4 * 5), 0u);
}

TEST_F(CustomizeMenuTest, ASectionShowsAsDashesAndButtonsFollowTheCount) {
  Preset("ab");
  VarSetLong(kVarUserEntryFlags + 4, 0x0004);
  ui.console.Then([&] {
    EXPECT_EQ(Entry(1), "-----------------");
    EXPECT_FALSE(ui.RowHas(Palette::GadgetDisable, kX + 34, kY + 6, 10));  // Move
  });
  ui.console.Key(KEY_ESC);
  EXPECT_FALSE(CustomizeMenuDialog());

  Preset("a");
  ui.console.Then([&] { EXPECT_TRUE(ui.RowHas(Palette::GadgetDisable, kX + 34, kY + 6, 10)); });
  ui.console.Key(KEY_ESC);
  CustomizeMenuDialog();
  Preset("");
  ui.console.Then([&] {
    EXPECT_TRUE(ui.RowHas(Palette::GadgetDisable, kX + 34, kY + 3, 10));  // Edit
    EXPECT_EQ(Entry(1), "No Entries found.");
  });
  ui.console.Key(KEY_ESC);
  CustomizeMenuDialog();
}

TEST_F(CustomizeMenuTest, AddFillsTheNextEntry) {
  Preset("ab");
  // The item window, 52 x 19 at (14, 3).
  ui.console.Key(BiosAltKey('a')).Then([&] {
    EXPECT_NE(ui.Text(3, 14, 52).find("Customize Menu/Add"), std::string::npos);
    EXPECT_EQ(ui.Text(5, 16, 13), "Command Name:");
  });
  ui.console.Keys("&BibTeX").Key(KEY_TAB).Keys("  bibtex %b").Key(KEY_TAB).Keys("Bibliography");
  ui.console.Key(BiosAltKey('r')).Key(BiosAltKey('p')).Key(KEY_RETURN);
  ui.console.Then([&] { EXPECT_EQ(Entry(2), "&BibTeX          "); });
  ClickOk();
  EXPECT_TRUE(CustomizeMenuDialog());
  EXPECT_STREQ(VarGetString(kVarUserEntryTemplate + 4 * 2), "bibtex %b");
  EXPECT_STREQ(VarGetString(kVarUserEntryStatus + 4 * 2), "Bibliography");
  EXPECT_STREQ(VarGetString(kVarUserEntryName + 4 * 2), "&BibTeX");
  EXPECT_EQ(VarGetLong(kVarUserEntryFlags + 4 * 2), 0x0003u);
}

// A command line may be as long as an expanded one (249 characters); the
// field refuses more with a beep instead of cutting the command.
TEST_F(CustomizeMenuTest, TheCommandLineTakesTheWholeCommandLength) {
  Preset("");
  std::string command = "printf '%s\\n' " + std::string(240, 'x');
  ui.console.bells = 0;
  Toolkit.beepFrequency = 780;  // beeps sound
  ui.console.Key(BiosAltKey('a')).Keys("&Long").Key(KEY_TAB).Keys(command).Key(KEY_RETURN);
  ClickOk();
  ASSERT_TRUE(CustomizeMenuDialog());
  EXPECT_EQ(std::string(VarGetString(103)), command.substr(0, 249));
  EXPECT_EQ(ui.console.bells, static_cast<int>(command.size()) - 249);
}

TEST_F(CustomizeMenuTest, EditChangesTheCurrentEntry) {
  Preset("abc");
  ui.console.Key(KEY_DOWN).Key(BiosAltKey('e')).Then([&] {
    EXPECT_NE(ui.Text(3, 14, 52).find("Customize Menu/Edit"), std::string::npos);
    EXPECT_EQ(ui.Text(6, 16, 3), "&b ");
  });
  ui.console.Keys("&Second").Key(BiosAltKey('m')).Key(KEY_RETURN);
  ClickOk();
  CustomizeMenuDialog();
  EXPECT_STREQ(VarGetString(kVarUserEntryName + 4 * 1), "&Second");
  EXPECT_STREQ(VarGetString(kVarUserEntryTemplate + 4 * 1), "run b");
  EXPECT_EQ(VarGetLong(kVarUserEntryFlags + 4 * 1), 0x0005u);  // check project, and now a section
}

TEST_F(CustomizeMenuTest, MovingTheFirstOfFiveOntoTheFourth) {
  Preset("abcde");
  // The entry to move stands out.
  ui.console.Key(BiosAltKey('m')).Key(KEY_DOWN).Then([&] {
    EXPECT_TRUE(ui.RowHas(Palette::ListHilite, kEntryX, kEntryY, 17));
  });
  ui.console.Key(KEY_DOWN).Key(KEY_DOWN).Key(KEY_RETURN);
  ui.console.Then([&] { EXPECT_EQ(Entry(3), "&a               "); });
  ClickOk();
  CustomizeMenuDialog();
  EXPECT_EQ(Names(), "bcdae");
  EXPECT_STREQ(VarGetString(kVarUserEntryTemplate + 4 * 3), "run a");
  EXPECT_EQ(VarGetLong(kVarUserEntryFlags + 4 * 3), 0u);
  EXPECT_EQ(VarGetLong(kVarUserEntryFlags), 1u);

  // Move mode ends with the next action: Enter then confirms the dialog.
  ui.console.Key(BiosAltKey('m')).Key(BiosAltKey('a')).Key(KEY_ESC).Key(KEY_RETURN);
  EXPECT_TRUE(CustomizeMenuDialog());
  EXPECT_EQ(Names(), "bcdae");
}

TEST_F(CustomizeMenuTest, TheMouseMovesAndADoubleClickEdits) {
  ToolkitInit(0);  // double clicks
  Preset("abcd");
  // Move the first: a single click on the fourth row is the place.
  ui.console.Key(BiosAltKey('m')).Click(kEntryX + 2, kEntryY + 3);
  ui.console.Then([&] { EXPECT_EQ(Entry(3), "&a               "); });
  // A double click on the second entry edits it.
  ui.console.Click(kEntryX + 2, kEntryY + 1).Click(kEntryX + 2, kEntryY + 1).Then([&] {
    EXPECT_NE(ui.Text(3, 14, 52).find("Customize Menu/Edit"), std::string::npos);
  });
  ui.console.Keys("&X").Key(KEY_RETURN);
  ClickOk();
  CustomizeMenuDialog();
  EXPECT_EQ(Names(), "bXda");
}

TEST_F(CustomizeMenuTest, RemovingThreeAtOnceKeepsTheOrderOfTheOthers) {
  Preset("abcde");
  // Space marks and moves down: a, c and d are marked.
  ui.console.Key(KEY_SPACE).Key(KEY_DOWN).Key(KEY_SPACE).Key(KEY_SPACE);
  ui.console.Key(BiosAltKey('r')).Then([&] {
    EXPECT_EQ(Entry(0), "&b               ");
    EXPECT_EQ(Entry(1), "&e               ");
    EXPECT_EQ(Entry(2), std::string(17, ' '));
  });
  ClickOk();
  CustomizeMenuDialog();
  EXPECT_EQ(Names(), "be");
  EXPECT_STREQ(VarGetString(kVarUserEntryTemplate + 4 * 1), "run e");
  for (int id = 111; id <= 158; ++id) EXPECT_EQ(VarLength(id), 0u) << id;

  // Without marks, Remove takes the current entry.
  ui.console.Key(KEY_DOWN).Key(BiosAltKey('r'));
  ClickOk();
  CustomizeMenuDialog();
  EXPECT_EQ(Names(), "b");
}

TEST_F(CustomizeMenuTest, CancelAfterEditsLeavesTheStoredEntries) {
  Preset("abc");
  for (bool esc : {true, false}) {
    ui.console.Key(BiosAltKey('a')).Keys("new").Key(KEY_RETURN);
    ui.console.Key(BiosAltKey('e')).Keys("changed").Key(KEY_RETURN);
    ui.console.Key(BiosAltKey('r')).Key(BiosAltKey('m')).Key(KEY_DOWN).Key(KEY_RETURN);
    if (esc) {
      ui.console.Key(KEY_ESC);
    } else {
      ClickCancel();
    }
    EXPECT_FALSE(CustomizeMenuDialog());
    EXPECT_EQ(Names(), "abc");
    EXPECT_STREQ(VarGetString(kVarUserEntryTemplate), "run a");
    EXPECT_EQ(VarLength(kVarUserEntryTemplate + 4 * 3), 0u);
  }
  // Cancel in the item window changes nothing either.
  ui.console.Key(BiosAltKey('e')).Keys("zzz").Key(KEY_ESC);
  ClickOk();
  CustomizeMenuDialog();
  EXPECT_EQ(Names(), "abc");
}

TEST_F(CustomizeMenuTest, FourteenEntriesLeaveNoFreeSlot) {
  Preset("abcdefghijklmn");
  ui.console.Key(BiosAltKey('a')).Then([&] {
    bool shown = false;
    for (int y = 0; y < 25; ++y) {
      shown |= ui.Text(y, 0, 80).find("There are no more free slots.") != std::string::npos;
    }
    EXPECT_TRUE(shown);
  });
  ui.console.Key(KEY_RETURN);  // the message
  ClickOk();
  EXPECT_TRUE(CustomizeMenuDialog());
  EXPECT_EQ(Names(), "abcdefghijklmn");
}

TEST_F(CustomizeMenuTest, AnEmptyNameIsRefusedAndNoEntryIsLost) {
  // Blanks alone are no name either; the dialog stays, Esc leaves it.
  for (const char* typed : {"", "   "}) {
    SCOPED_TRACE(std::string("'") + typed + "'");
    Preset("abc");
    bool refused = false;
    ui.console.Key(KEY_DOWN).Key(BiosAltKey('e')).Key(KEY_DEL).Key(KEY_DEL).Keys(typed);
    ui.console.Key(KEY_RETURN).Then([&] {
      for (int y = 0; y < 25; ++y) {
        refused = refused || ui.Text(y, 0, 80).find("The entry needs a name.") != std::string::npos;
      }
    });
    ui.console.Key(KEY_RETURN).Key(KEY_ESC);
    ClickOk();
    CustomizeMenuCommand(0);
    EXPECT_TRUE(refused);
    EXPECT_EQ(Names(), "abc");
    Strings items;
    for (MenuItem* item = UtilitiesFixedEnd()->next; item; item = item->next) {
      items.push_back(item->text ? item->text : "|");
    }
    EXPECT_EQ(items, (Strings{"|", "&a", "&b", "&c"}));
  }

  // A section without a name keeps the entries after it.
  Preset("abc");
  ui.console.Key(KEY_DOWN).Key(BiosAltKey('e')).Key(KEY_DEL).Key(KEY_DEL);
  ui.console.Key(BiosAltKey('m')).Key(KEY_RETURN);
  ClickOk();
  CustomizeMenuCommand(0);
  EXPECT_EQ(Names(), "a-c");
}

}  // namespace
