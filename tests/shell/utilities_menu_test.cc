// The user entries of the Utilities menu, from the store.
#include "shell/utilities_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console/bios_keys.h"
#include "core/varstore.h"
#include "help/topics.h"
#include "shell/command_table.h"
#include "shell/menu_keys.h"
#include "shell/menu_tree.h"
#include "tests/support/shell_fixture.h"

namespace {

// One user entry as a test hands it to Store; flags takes USER_ values such as USER_SEPARATOR.
struct Entry {
  std::string name;
  std::string status;
  uint16_t flags;
};

// Each test writes entries with Store, calls BuildUtilitiesMenu to turn them into menu items, and
// looks at the result through UserPart or by running the menu.
class UtilitiesMenuTest : public ShellFixture {
 protected:
  // Writes only the entries given; those stored earlier at higher positions stay. The variables of
  // entry k lie k * kUserEntryStride beyond those of entry 0.
  static void Store(const std::vector<Entry>& entries) {
    for (size_t k = 0; k < entries.size(); ++k) {
      int base = static_cast<int>(k) * kUserEntryStride;
      VarSetString(kVarUserEntryName + base, entries[k].name.c_str());
      VarSetString(kVarUserEntryStatus + base, entries[k].status.c_str());
      VarSetWord(kVarUserEntryFlags + base, entries[k].flags);
    }
  }
  // The items after "View &Error Log...".
  static std::vector<MenuItem*> UserPart() {
    std::vector<MenuItem*> items;
    for (MenuItem* i = UtilitiesFixedEnd()->next; i; i = i->next) items.push_back(i);
    return items;
  }
};

TEST_F(UtilitiesMenuTest, TwelveEntriesWithASeparatorGetTenKeysInTurn) {
  std::vector<Entry> entries;
  for (int k = 0; k < 12; ++k) {
    // Entry 3 has a name like the others; its flag alone makes it a separator.
    bool separator = k == 3;
    entries.push_back({"Entry &" + std::to_string(k), "help " + std::to_string(k),
                       static_cast<uint16_t>(separator ? USER_SEPARATOR : USER_CHECK_PROJECT)});
  }
  Store(entries);
  BuildUtilitiesMenu();
  std::vector<MenuItem*> items = UserPart();
  ASSERT_EQ(items.size(), 13u) << "a separator, then the twelve entries";
  EXPECT_TRUE(items[0]->flags & MI_SEPARATOR);
  // Alt+1 ... Alt+9, Alt+0, then none.
  std::vector<KeyCode> keys;
  for (char d : std::string("1234567890")) keys.push_back(BiosAltKey(d));
  // Twelve entries less one separator leave eleven real ones, so the eleventh expects 0, no key.
  keys.push_back(0);
  // Advances on real entries only: entry 2 gets Alt+3, entry 3 gets none, and entry 4 gets Alt+4.
  int key = 0;
  for (int k = 0; k < 12; ++k) {
    // items[0] is the separator before the user part, so entry k is item k + 1.
    MenuItem* item = items[k + 1];
    SCOPED_TRACE(k);
    if (k == 3) {
      EXPECT_TRUE(item->flags & MI_SEPARATOR);
      EXPECT_EQ(item->hotKey, 0);
      continue;
    }
    EXPECT_EQ(item->text, entries[k].name);
    EXPECT_EQ(item->status, entries[k].status);
    EXPECT_EQ(item->helpTopic, HELP_DEFAULT);
    EXPECT_EQ(item->hotKey, keys[key++]);
  }

  // Alt+0 chooses the tenth real entry, at position 9 + 10 (the separator
  // entry counts); its command is a user entry's.
  console.Key(BiosAltKey('0'));
  int id = MenuRun(MenuBar(), EventGet(), nullptr);
  EXPECT_EQ(id, MenuCommandId(MENU_UTILITIES, UTIL_USER_FIRST + 10) | MENU_BY_HOTKEY);
}

TEST_F(UtilitiesMenuTest, TheFirstEntryWithoutANameEndsTheList) {
  Store({{"&One", "first", 0}, {"", "", 0}, {"&Three", "third", 0}});
  BuildUtilitiesMenu();
  std::vector<MenuItem*> items = UserPart();
  // The separator and "&One"; "&Three" has a name but comes after the empty one.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_STREQ(items[1]->text, "&One");

  // Only entry 0 is overwritten and "&Three" is still in the store, so the list must end at the
  // empty first name.
  Store({{"", "", 0}});
  BuildUtilitiesMenu();
  EXPECT_TRUE(UserPart().empty()) << "no entries, no separator";
}

TEST_F(UtilitiesMenuTest, TheMenuKeepsItsOwnCopiesOfTheTexts) {
  Store({{"&Make", "run make", 0}});
  BuildUtilitiesMenu();
  // Changed after the build and without another one: items pointing into the store's text would
  // not be sure to keep the old words.
  VarSetString(kVarUserEntryName, "changed");
  VarSetString(kVarUserEntryStatus, "changed too");
  EXPECT_STREQ(UserPart()[1]->text, "&Make");
  EXPECT_STREQ(UserPart()[1]->status, "run make");
}

TEST_F(UtilitiesMenuTest, UserEntriesShowTheirKeysInThePullDown) {
  Store({{"&Make", "run make", 0}});
  BuildUtilitiesMenu();
  // The checks run while the pull-down is open, before the Esc queued after them closes it.
  console.Key(BiosAltKey('u')).Then([&] {
    MenuTitle* utilities = MenuTitleAt(MENU_UTILITIES);
    EXPECT_EQ(utilities->height, 12) << "eight fixed items, the separator, one entry and the frame";
    // In code page 437 these two codes are a tee on the left frame and the start of a horizontal
    // line.
    EXPECT_EQ(ui.Text(1 + UTIL_USER_SEPARATOR, 6, 2), "\xC3\xC4") << "the separator";
    // The box begins one column left of barStart, so adding width - 1 gives the column of its
    // right frame.
    int frame = utilities->barStart - 1 + utilities->width - 1;
    EXPECT_EQ(ui.Text(1 + UTIL_USER_FIRST, utilities->barStart + 1, 4), "Make");
    // The five characters cover frame - 7 to frame - 3, which leaves two columns before the frame.
    EXPECT_EQ(ui.Text(1 + UTIL_USER_FIRST, frame - 7, 5), "alt+1");
  });
  console.Key(KEY_ESC);
  EXPECT_EQ(MenuRun(MenuBar(), EventGet(), nullptr), MENU_CANCELLED);
}

}  // namespace
