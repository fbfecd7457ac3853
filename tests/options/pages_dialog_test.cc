// The Pages dialog: its fields in the order of their ids, the selection
// buttons and what each ending stores.
#include "options/pages_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "core/console/bios_keys.h"
#include "core/varstore.h"
#include "tests/support/ui_screen.h"

namespace {

// The window, 67 x 20, centred on 80 x 25.
constexpr int kX = 6, kY = 2;

class PagesDialogTest : public ::testing::Test {
 protected:
  UiScreen ui;
};

TEST_F(PagesDialogTest, EachFieldShowsAndKeepsItsId) {
  for (int id = 165; id <= 178; ++id) VarSetString(id, std::to_string(id).c_str());
  VarSetLong(kVarPageSwitches, 0xFFFFFFE0u | PAGES_EVEN | PAGES_WITH_PREVIEW);
  ui.console.Then([&] {
    EXPECT_EQ(ui.Text(kY + 2, kX + 10, 9), "Height165");
    EXPECT_EQ(ui.Text(kY + 4, kX + 23, 9), "Adjust168");
    EXPECT_EQ(ui.Text(kY + 7, kX + 15, 17), "Transformation171");
    EXPECT_EQ(ui.Text(kY + 12, kX + 9, 8), "Index174");
    EXPECT_EQ(ui.Text(kY + 11, kX + 38, 18), "Number of Pages178");
    EXPECT_EQ(ui.Char(kX + 47, kY + 2), 0x07);  // Even
    EXPECT_EQ(ui.Char(kX + 4, kY + 14), 'X');   // with PreView
    EXPECT_NE(ui.Text(kY + 5, kX + 35, 31).find("Range"), std::string::npos);
  });
  ui.console.Key(KEY_RETURN);
  EXPECT_EQ(PagesDialog(), PagesEnd::OK);
  for (int id = 165; id <= 178; ++id) EXPECT_EQ(VarGetString(id), std::to_string(id));
  EXPECT_EQ(VarGetLong(kVarPageSwitches), PAGES_EVEN | PAGES_WITH_PREVIEW);
}

TEST_F(PagesDialogTest, AllClearsOddAndEven) {
  VarSetLong(kVarPageSwitches, PAGES_ODD | PAGES_EVEN | PAGES_BACKWARDS);
  ui.console.Key(BiosAltKey('a')).Key(KEY_RETURN);
  EXPECT_EQ(PagesDialog(), PagesEnd::OK);
  EXPECT_EQ(VarGetLong(kVarPageSwitches), PAGES_ALL | PAGES_BACKWARDS);
  ui.console.Key(BiosAltKey('o')).Key(BiosAltKey('b')).Key(KEY_RETURN);
  PagesDialog();
  EXPECT_EQ(VarGetLong(kVarPageSwitches), PAGES_ODD);
}

TEST_F(PagesDialogTest, BlankFieldsAreClearedAndEndingsReported) {
  VarSetString(kVarPageTexts + 10, "3");
  VarSetString(kVarPageTexts + 11, "9");
  ui.console.Key(BiosAltKey('g')).Keys("   ").Key(BiosAltKey('d')).Keys("  12").Key(KEY_RETURN);
  EXPECT_EQ(PagesDialog(), PagesEnd::OK);
  EXPECT_EQ(VarLength(kVarPageTexts + 10), 0u);
  EXPECT_STREQ(VarGetString(kVarPageTexts + 11), "12");

  // 99 characters at most.
  ui.console.Key(BiosAltKey('i')).Keys(std::string(120, 'i')).Key(KEY_RETURN);
  PagesDialog();
  EXPECT_EQ(std::string(VarGetString(kVarPageTexts + 9)), std::string(99, 'i'));

  ui.console.Keys("50").Key(BiosAltKey('a')).Key(KEY_ESC);
  EXPECT_EQ(PagesDialog(), PagesEnd::NONE);
  ui.console.Keys("50").Key(BiosAltKey('a')).Click(kX + 28, kY + 17);
  EXPECT_EQ(PagesDialog(), PagesEnd::CANCEL);
  EXPECT_EQ(VarLength(kVarPageTexts), 0u);
  EXPECT_EQ(VarGetLong(kVarPageSwitches), 0u);
}

}  // namespace
