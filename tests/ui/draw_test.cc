/*
 * Draws hot texts, frames, padded texts and chains of text and border items on a UiScreen, then
 * reads the characters and attributes back from its cells. Mind the argument order: Text takes the
 * row before the column, while Char, Attribute and Cell take the column first. Where a test must
 * prove that a cell was left alone, it calls FillPattern before drawing, so that untouched cells
 * differ from drawn ones.
 */
#include "ui/draw.h"

#include <gtest/gtest.h>

#include "tests/support/ui_screen.h"
#include "ui/frame.h"
#include "ui/items.h"
#include "ui/palette.h"

namespace {

// Palette indices, not attributes: the drawing calls take them as they are, and UiScreen::Attr
// gives the attribute to compare with.
constexpr int kPlain = Palette::Window;
constexpr int kHot = Palette::GadgetHotKey;

TEST(DrawHotText, TheFirstSingleAmpersandMarksTheHotLetter) {
  struct Case {
    const char* text;
    const char* shown;
    // Counted in the shown text, after the ampersands are resolved: the t of "Save && Exi&t" lands
    // in column 10, and the 13 source characters give length 11.
    int hotColumn;  // -1: none
    int length;
  };
  const Case cases[] = {
      {"Save && Exi&t", "Save & Exit", 10, 11},
      {"Query s&&r...", "Query s&r...", -1, 12},  // a doubled '&' marks nothing
      {"A &b &c", "A b &c", 2, 6},                // only the first one marks
      {"&File", "File", 0, 4},
      {"Plain", "Plain", -1, 5},
      {"Ends&", "Ends", -1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    UiScreen ui;
    ui.FillPattern();
    EXPECT_EQ(DrawHotText(c.text, 3, 2, kPlain, kHot), c.length);
    int n = static_cast<int>(std::string(c.shown).size());
    EXPECT_EQ(ui.Text(2, 3, n), c.shown);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(ui.Attribute(3 + i, 2), UiScreen::Attr(i == c.hotColumn ? kHot : kPlain)) << i;
    }
    EXPECT_NE(ui.Char(3 + n, 2), ' ') << "nothing written past the text";
  }
}

TEST(DrawFrame, TakesDoubleLinesOrTheCornersOfItsSet) {
  struct Case {
    int dbl;
    // Ignored for double lines: 0xC000 changes two corners of the single frame, none of the double
    // one.
    uint16_t corners;
    const char* top;
    const char* bottom;
    uint8_t vertical;
  };
  const Case cases[] = {
      {0, 0x0000, "\xDA\xC4\xC4\xBF", "\xC0\xC4\xC4\xD9", 0xB3},
      {1, 0xC000, "\xC9\xCD\xCD\xBB", "\xC8\xCD\xCD\xBC", 0xBA},
      {0, 0xC000, "\xC3\xC4\xC4\xBF", "\xC0\xC4\xC4\xC1", 0xB3},
      {0, 0x9000, "\xDA\xC4\xC4\xC2", "\xC3\xC4\xC4\xD9", 0xB3},
  };
  for (const Case& c : cases) {
    UiScreen ui;
    ui.FillPattern();
    ScreenCell inside = ui.console.Cell(11, 6);
    // The last two arguments shift the frame: 5 + 5 and 2 + 3 put its corner at column 10, row 5.
    // Four wide and three high, it ends at column 13, row 7.
    DrawFrame(5, 2, 4, 3, c.dbl, c.corners, kPlain, 5, 3);
    EXPECT_EQ(ui.Text(5, 10, 4), c.top) << c.corners;
    EXPECT_EQ(ui.Text(7, 10, 4), c.bottom);
    EXPECT_EQ(ui.Char(10, 6), c.vertical);
    EXPECT_EQ(ui.Char(13, 6), c.vertical);
    EXPECT_EQ(ui.console.Cell(11, 6), inside) << "the interior is not touched";
  }
}

TEST(DrawPrimitives, PaddedTextsRepeatsAndCentring) {
  UiScreen ui;
  ui.FillPattern();
  DrawTextPadded("abcdef", 4, kPlain, 0, 0);
  DrawTextPadded("ab", 4, kPlain, 0, 1);
  DrawTextN("abcdef", 3, kPlain, 0, 2);
  DrawRepeat(0xC4, 3, kPlain, 0, 3);
  EXPECT_EQ(ui.Text(0, 0, 5).substr(0, 4), "abcd");
  EXPECT_NE(ui.Char(4, 0), 'e');
  EXPECT_EQ(ui.Text(1, 0, 4), "ab  ");
  EXPECT_EQ(ui.Text(2, 0, 3), "abc");
  EXPECT_NE(ui.Char(3, 2), 'd');
  EXPECT_EQ(ui.Text(3, 0, 3), "\xC4\xC4\xC4");
  TextItem item{nullptr, nullptr, "OK", 0, 0, 0, 0};
  CenterText(&item, 10);
  EXPECT_EQ(item.x, 4);
  // 1 - 2 wraps to 0xFFFF in 16 bits, and half of that is 0x7FFF.
  CenterText(&item, 1);
  EXPECT_EQ(item.x, 0x7FFF) << "computed unsigned";
}

TEST(DrawTexts, BreaksTextsIntoRowsOfTheirWidthAndCountsTheLastOnesRows) {
  UiScreen ui;
  TextItem wide{nullptr, nullptr, "abcdefghijklmnopqrstuvwxy", 2, 1, 10, 0};
  // 25 letters at width 10 make rows of 10, 10 and 5, starting at column 2 + 10 and row 1 + 5.
  EXPECT_EQ(DrawTexts(&wide, 10, 5), 3);
  EXPECT_EQ(ui.Text(6, 12, 10), "abcdefghij");
  EXPECT_EQ(ui.Text(7, 12, 10), "klmnopqrst");
  EXPECT_EQ(ui.Text(8, 12, 6), "uvwxy ");
  EXPECT_TRUE(ui.RowHas(Palette::WindowText, 12, 6, 10));

  TextItem vertical{nullptr, nullptr, "oreground/Pen", 32, 3, 0, T_VERTICAL};
  TextItem first{&vertical, nullptr, "one row", 0, 0, 0, 0};
  // The result is the 13 rows of the chain's last item, neither the first item's single row nor
  // the sum of 14.
  EXPECT_EQ(DrawTexts(&first, 0, 0), 13);
  EXPECT_EQ(ui.Text(0, 0, 7), "one row");
  std::string column;
  for (int y = 3; y <= 15; ++y) column.push_back(static_cast<char>(ui.Char(32, y)));
  EXPECT_EQ(column, "oreground/Pen");
  EXPECT_NE(ui.Char(32, 16), 'n');
}

TEST(DrawTexts, AnItemsBorderIsPlacedAtTheItemWithoutTheOrigin) {
  UiScreen ui;
  BorderItem border{nullptr, nullptr, 1, 1, 6, 3, 0, 0};
  TextItem item{nullptr, &border, "x", 2, 3, 0, 0};
  // The border starts at 2 + 1, 3 + 1 and ends at column 8, row 6; only the text moves by the
  // origin, to 42, 13.
  DrawTexts(&item, 40, 10);
  EXPECT_EQ(ui.Char(3, 4), 0xDA);
  EXPECT_EQ(ui.Char(8, 6), 0xD9);
  EXPECT_EQ(ui.Attribute(3, 4), UiScreen::Attr(Palette::Window));
  EXPECT_EQ(ui.Char(42, 13), 'x');
}

TEST(DrawBorders, FramesInTheBorderColourWithCentredTitles) {
  UiScreen ui;
  BorderItem second{nullptr, nullptr, 0, 5, 4, 3, 1, 0};
  BorderItem first{&second, "Name", 0, 0, 10, 4, 0, 0};
  DrawBorders(&first, 20, 2);
  EXPECT_EQ(ui.Text(2, 20, 10), "\xDA\xC4\xC4Name\xC4\xC4\xBF");
  EXPECT_EQ(ui.Char(29, 2), 0xBF);
  EXPECT_EQ(ui.Char(20, 7), 0xC9);
  // Read at each call, so the same chain is drawn again in the new colour. Column 23 is the
  // title's first letter, (10 - 4) / 2 = 3 cells in, so the title takes the colour too.
  Toolkit.borderColour = Palette::Mark;
  DrawBorders(&first, 20, 2);
  EXPECT_EQ(ui.Attribute(23, 2), UiScreen::Attr(Palette::Mark));
}

}  // namespace
