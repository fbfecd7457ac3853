/*
 * Runs a dialog of one drop-down list and an OK button from scripted input and checks the choice,
 * the reports to the hook and the cells around the field. The current entry lives in the ListInfo
 * that the gadget points to, so it can be read both during and after the run. Tests compare
 * snapshots of a patterned screen to show that the pop-up never opened or that it put back what it
 * covered. Input is queued before Run, which plays it.
 */
#include "ui/dropdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/console/bios_keys.h"
#include "help/context.h"
#include "tests/support/ui_screen.h"
#include "ui/dialog.h"
#include "ui/list.h"
#include "ui/palette.h"

namespace {

constexpr int kDx = 2, kDy = 3;
// The field on the screen: the gadget's 4, 2 plus the origin, its width repeated from the gadget
// below. These must change together.
constexpr int X = kDx + 4, Y = kDy + 2, W = 25;
constexpr int kArrow = X + W - 1;
// The pop-up's upper border is right below the field, so entry 0 is two rows down, at row 7; -1
// gives the border's own row.
int PopupRow(int i) {
  return Y + 2 + i;
}

// The predefined-palette choice of the colour setup, before OK.
struct DropDownDialog {
  // The list of entries ends with a null pointer. Its address is taken after the last push_back,
  // as a growing vector may move its storage. The pointers lead to members of this object, so it
  // must not be copied.
  DropDownDialog() {
    for (TextItem& t : items) entries.push_back(&t);
    entries.push_back(nullptr);
    info.entries = entries.data();
  }
  Gadget* Run(DialogHook hook = nullptr) { return DialogRun(&dropdown, kDx, kDy, hook); }

  TextItem items[5] = {{nullptr, nullptr, "Standard", 0, 0, 0, 0},
                       {nullptr, nullptr, "Monochrome", 0, 0, 0, 0},
                       {nullptr, nullptr, "Ocean", 0, 0, 0, 0},
                       {nullptr, nullptr, "D\x82ja vu", 0, 0, 0, 0},
                       {nullptr, nullptr, "Neon", 0, 0, 0, 0}};
  std::vector<TextItem*> entries;
  ListInfo info{};
  // One row above the field and one column to its left, hence the negative offsets.
  TextItem label{nullptr, nullptr, "&Predefined Palettes:", -1, -1, 0, 0};
  Gadget ok{nullptr, nullptr, 2, 10, 0, 0, G_OK, 0, nullptr, 0};
  Gadget dropdown{&ok, &label, 4, 2, W, 1, G_DROPDOWN, GA_FOCUS, &info, 0};
};

std::vector<int> changes;
// Notes the choice at the moment of the report. The flag is checked before the cast because
// special points to a ListInfo just for the drop-down; OK's is null.
void CountChanges(Gadget*, Gadget* g, int, int, int reason) {
  if (reason == HOOK_CHANGED && (g->flags & G_DROPDOWN)) {
    changes.push_back(static_cast<ListInfo*>(g->special)->current);
  }
}

TEST(DropDown, ShowsTheChoiceAndChangesItWithUpAndDownWithoutOpening) {
  UiScreen ui;
  ui.FillPattern();
  std::vector<ScreenCell> screen = ui.Snapshot();
  // The row where the pop-up's first entry would appear, kept to show that the arrows do not open
  // it.
  std::vector<ScreenCell> below(screen.begin() + PopupRow(0) * 80,
                                screen.begin() + PopupRow(0) * 80 + 80);
  DropDownDialog d;
  changes.clear();
  ui.console.Then([&] {
    // The 25 columns are a bar, a space, 8 letters, 13 spaces, another bar and the arrow. The list
    // colour covers the 22 cells between the bars.
    EXPECT_EQ(ui.Text(Y, X, W), "\xB3 Standard" + std::string(13, ' ') + "\xB3\x19");
    EXPECT_EQ(ui.Attribute(X, Y), UiScreen::Attr(Palette::Window));
    EXPECT_TRUE(ui.RowHas(Palette::List, X + 1, Y, W - 3));
    EXPECT_EQ(ui.Attribute(kArrow, Y), UiScreen::Attr(Palette::ListKnob));
    EXPECT_EQ(ui.Text(Y - 1, X - 1, 20), "Predefined Palettes:");
  });
  ui.console.Key(KEY_DOWN).Key(KEY_DOWN).Key(KEY_UP).Then([&] {
    EXPECT_EQ(ui.Text(Y, X + 2, 10), "Monochrome");
    for (int x = 0; x < 80; ++x) EXPECT_EQ(ui.console.Cell(x, PopupRow(0)), below[x]) << x;
  });
  ui.console.Key(KEY_UP).Key(KEY_UP).Key(KEY_TAB).Key(KEY_RETURN);
  EXPECT_EQ(d.Run(CountChanges), &d.ok);
  EXPECT_EQ(d.info.current, 0);
  // Five arrow keys give four reports: the last Up finds the first entry already chosen and
  // changes nothing.
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 1, 0}));
}

TEST(DropDown, F4OpensThePopUpListAndEnterTakesItsEntry) {
  UiScreen ui;
  ui.FillPattern();
  std::vector<ScreenCell> before = ui.Snapshot();
  DropDownDialog d;
  changes.clear();
  ui.console.Key(KEY_F4).Then([&] {
    EXPECT_EQ(ui.Char(X, Y + 1), 0xC9) << "the pop-up list below the field, focused";
    EXPECT_EQ(ui.Text(PopupRow(0), X + 2, 8), "Standard");
    EXPECT_EQ(ui.Text(PopupRow(3), X + 2, 7), "D\x82ja vu");
    EXPECT_TRUE(ui.RowHas(Palette::ListBar, X + 1, PopupRow(0), W - 3));
    EXPECT_EQ(ui.Char(kArrow, Y + 1), 0x18);
    // The open list sets help context 0, and closing it brings back -1.
    EXPECT_EQ(CurrentHelpContext(), 0);
  });
  ui.console.Key(KEY_DOWN).Key(KEY_DOWN).Key(KEY_RETURN).Then([&] {
    EXPECT_EQ(ui.Text(Y, X + 2, 5), "Ocean");
    for (int x = X; x < X + W; ++x) {
      EXPECT_EQ(ui.console.Cell(x, PopupRow(0)), before[PopupRow(0) * 80 + x]) << "closed";
    }
    EXPECT_EQ(CurrentHelpContext(), -1);
  });
  ui.console.Key(KEY_ESC);
  EXPECT_EQ(d.Run(CountChanges), nullptr);
  EXPECT_EQ(d.info.current, 2);
  // Just the final report is compared, leaving open whether moves inside the list are reported
  // too.
  EXPECT_EQ(changes.back(), 2);
}

TEST(DropDown, EscInTheOpenListEndsTheWholeDialog) {
  UiScreen ui;
  ui.FillPattern();
  std::vector<ScreenCell> before = ui.Snapshot();
  DropDownDialog d;
  d.info.current = 1;
  ui.console.Click(kArrow, Y).Then([&] { EXPECT_EQ(ui.Char(X, Y + 1), 0xC9); });
  // Esc does not merely close the list and return to the field: the dialog ends with null and the
  // list's result records LIST_ESC.
  ui.console.Key(KEY_DOWN).Key(KEY_ESC);
  EXPECT_EQ(d.Run(), nullptr);
  EXPECT_EQ(d.info.result, LIST_ESC);
  std::vector<ScreenCell> after = ui.Snapshot();
  // Six rows, from the pop-up's upper border through its five entries.
  for (int i = PopupRow(-1) * 80; i < PopupRow(5) * 80; ++i) {
    ASSERT_EQ(after[i], before[i]) << "the pop-up is closed: cell " << i;
  }
}

TEST(DropDown, AClickInThePopUpChoosesAndTabRestoresTheOldChoice) {
  UiScreen ui;
  DropDownDialog d;
  changes.clear();
  // The arrow opens the list; a single click on an entry takes it.
  ui.console.Click(kArrow, Y).Click(X + 4, PopupRow(3)).Then([&] {
    EXPECT_EQ(d.info.current, 3);
    EXPECT_EQ(ui.Text(Y, X + 2, 7), "D\x82ja vu");
    EXPECT_NE(ui.Char(X, Y + 1), 0xC9) << "closed";
  });
  // Opened again, moved, then left with Tab: the choice is what it was.
  ui.console.Key(KEY_F4).Key(KEY_DOWN).Key(KEY_TAB).Then([&] {
    EXPECT_EQ(d.info.current, 3);
    EXPECT_NE(ui.Char(X, Y + 1), 0xC9);
  });
  // A click on the arrow of the open list closes it again.
  ui.console.Key(KEY_BACK_TAB).Click(kArrow, Y).Click(kArrow, Y).Then([&] {
    EXPECT_NE(ui.Char(X, Y + 1), 0xC9);
    EXPECT_EQ(d.info.current, 3);
  });
  ui.console.Key(KEY_RETURN);
  EXPECT_EQ(d.Run(CountChanges), &d.dropdown) << "Enter in the field ends the dialog";
  // A single report for the click: neither the abandoned move nor opening and closing the list
  // adds one.
  EXPECT_EQ(changes, (std::vector<int>{3}));
}

TEST(DropDown, ItsOwnHotLetterIsIgnoredAndAnotherKeyIsTheDialogs) {
  UiScreen ui;
  DropDownDialog d;
  // Neither form of the letter moves the focus or the choice, so the Down that follows goes from
  // entry 0 to 1.
  ui.console.Key(BiosAltKey('p')).Keys("p").Key(KEY_DOWN).Then([&] {
    EXPECT_EQ(d.info.current, 1) << "still in the field";
  });
  ui.console.Key(BiosAltKey('x'));  // nobody's: the dialog hands it back
  ui.console.Key(KEY_DOWN).Then([&] { EXPECT_EQ(d.info.current, 2); });
  ui.console.Key(KEY_ESC);
  EXPECT_EQ(d.Run(), nullptr);
}

}  // namespace
