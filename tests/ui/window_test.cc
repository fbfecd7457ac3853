/*
 * Checks that windows land where they should, cast their shadow, and give back the screen exactly
 * as it was. WindowOpen works out the position, saves the cells under window and shadow, pushes
 * the help context and draws; WindowClose puts the cells back and pops the context. Since each
 * window saves what lies beneath it at that moment, overlapping windows have to be closed in
 * reverse order. Most tests therefore fill the screen with a pattern, take a snapshot, and compare
 * with it after closing.
 */
#include "ui/window.h"

#include <gtest/gtest.h>

#include "core/heap.h"
#include "help/context.h"
#include "tests/support/ui_screen.h"
#include "ui/palette.h"

namespace {

struct PlacementCase {
  int rows, x, y, width, height;
  int placedX, placedY;
};

TEST(WindowOpen, PlacesCentredOrAsGivenAndCastsItsShadow) {
  // A coordinate of -1 asks for centring on that axis alone, and halves are rounded down. For 52
  // by 22 on 25 rows, (80 - 52) / 2 gives 14 and (25 - 22) / 2 gives 1; a width of 11 gives 34.
  const PlacementCase cases[] = {
      {25, -1, -1, 52, 22, 14, 1},
      {25, -1, -1, 18, 8, 31, 8},
      {50, -1, -1, 18, 9, 31, 20},
      {25, 3, -1, 10, 5, 3, 10},
      {25, -1, 0, 11, 5, 34, 0},
      {25, 0, 0, 78, 24, 0, 0},  // the shadow reaches the last column and row
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " on " << c.rows);
    UiScreen ui(c.rows);
    ui.FillPattern();
    std::vector<ScreenCell> before = ui.Snapshot();
    // The casts are needed because braces do not let an int variable narrow to int16_t.
    WindowRecord w{static_cast<int16_t>(c.x),
                   static_cast<int16_t>(c.y),
                   static_cast<int16_t>(c.width),
                   static_cast<int16_t>(c.height),
                   0,
                   0,
                   nullptr,
                   0,
                   0,
                   nullptr};
    ASSERT_TRUE(WindowOpen(&w, 0));
    EXPECT_EQ(w.placedX, c.placedX);
    EXPECT_EQ(w.placedY, c.placedY);
    int right = c.placedX + c.width - 1, bottom = c.placedY + c.height - 1;
    EXPECT_EQ(ui.Char(c.placedX, c.placedY), 0xDA);
    EXPECT_EQ(ui.Char(right, bottom), 0xD9);
    EXPECT_EQ(ui.Text(c.placedY + 1, c.placedX + 1, c.width - 2), std::string(c.width - 2, ' '));
    EXPECT_TRUE(ui.RowHas(Palette::Window, c.placedX, c.placedY + 1, c.width));
    auto cell = [&](int x, int y) { return before[y * kScreenColumns + x]; };
    // A shadow changes only the attribute; the character beneath has to show through.
    auto shadowed = [&](int x, int y) {
      return ui.console.Cell(x, y) == WithCellAttr(cell(x, y), UiScreen::Attr(Palette::Shadow));
    };
    // The shadow row runs two columns right of the window's left edge to
    // the second column past its right edge; the shadow columns start one
    // row below the top.
    EXPECT_TRUE(shadowed(c.placedX + 2, bottom + 1));
    EXPECT_TRUE(shadowed(right + 2, bottom + 1));
    EXPECT_TRUE(shadowed(right + 1, c.placedY + 1));
    EXPECT_TRUE(shadowed(right + 2, bottom));
    EXPECT_EQ(ui.console.Cell(c.placedX + 1, bottom + 1), cell(c.placedX + 1, bottom + 1));
    EXPECT_EQ(ui.console.Cell(right + 1, c.placedY), cell(right + 1, c.placedY));
    EXPECT_EQ(ui.console.Cell(right + 2, c.placedY), cell(right + 2, c.placedY));
    WindowClose(&w);
    EXPECT_EQ(ui.Snapshot(), before);
  }
}

// The window covers columns 14 to 65 and rows 1 to 22; two columns and one row of shadow bring it
// to 67 and 23.
TEST(WindowOpen, TheWideCentredWindowShadowEndsAtColumn67Row23) {
  UiScreen ui;
  WindowRecord w{-1, -1, 52, 22, 0, 0, nullptr, 0, 0, nullptr};
  ASSERT_TRUE(WindowOpen(&w, 0));
  EXPECT_EQ(ui.Attribute(67, 23), UiScreen::Attr(Palette::Shadow));
  EXPECT_NE(ui.Attribute(68, 23), UiScreen::Attr(Palette::Shadow));
  EXPECT_NE(ui.Attribute(67, 24), UiScreen::Attr(Palette::Shadow));
  WindowClose(&w);
}

// The windows share columns 20 to 34 and rows 8 to 12, so the second saves part of the first. The
// help contexts stack in the same way, and -1 means that none is set.
TEST(WindowClose, OverlappingWindowsClosedInReverseOrderRestoreEveryCell) {
  UiScreen ui;
  ui.FillPattern();
  std::vector<ScreenCell> before = ui.Snapshot();
  WindowRecord a{5, 3, 30, 10, 0, 0, "First", 0, 0, nullptr};
  WindowRecord b{20, 8, 40, 12, 0, 0, "Second", 0, 0, nullptr};
  ASSERT_TRUE(WindowOpen(&a, 3));
  std::vector<ScreenCell> withA = ui.Snapshot();
  ASSERT_TRUE(WindowOpen(&b, 4));
  EXPECT_EQ(CurrentHelpContext(), 4);
  WindowClose(&b);
  EXPECT_EQ(ui.Snapshot(), withA);
  EXPECT_EQ(CurrentHelpContext(), 3);
  WindowClose(&a);
  EXPECT_EQ(ui.Snapshot(), before);
  EXPECT_EQ(CurrentHelpContext(), -1);
}

TEST(WindowOpen, WithoutAShadowTheWholeShadowAreaIsStillSavedAndRestored) {
  UiScreen ui;
  ui.FillPattern();
  std::vector<ScreenCell> before = ui.Snapshot();
  WindowRecord w{10, 5, 20, 6, 0, 0, nullptr, W_NOSHADOW, 0, nullptr};
  ASSERT_TRUE(WindowOpen(&w, 0));
  EXPECT_EQ(ui.console.Cell(31, 6), before[6 * 80 + 31]) << "no shadow drawn";
  // Something draws over the shadow area while the window is open.
  ScreenPutCell(0x1111, 30, 7);
  ScreenPutCell(0x1111, 31, 11);
  ScreenPutCell(0x1111, 12, 11);
  WindowClose(&w);
  EXPECT_EQ(ui.Snapshot(), before);
}

TEST(WindowOpen, AnOwnBufferIsUsedAsItIsAndNothingIsAllocated) {
  UiScreen ui;
  ui.FillPattern();
  std::vector<ScreenCell> before = ui.Snapshot();
  // The saved area is the window plus two columns and one row for the shadow: 10 columns of 5
  // cells. A cell's index is column * 5 + row, so the last one, 49, is column 9, row 4.
  ScreenCell buffer[(8 + 2) * (4 + 1)];
  WindowRecord w{0, 0, 8, 4, 0, 0, nullptr, W_OWNBUFFER, 0, buffer};
  MemInjectFailure(0);  // any allocation would fail now
  ASSERT_TRUE(WindowOpen(&w, 0));
  MemInjectFailure(-1);
  // Column by column: the first column's cells, then the second column's.
  EXPECT_EQ(buffer[0], before[0]);
  EXPECT_EQ(buffer[1], before[80]);
  EXPECT_EQ(buffer[5], before[1]);
  EXPECT_EQ(buffer[49], before[4 * 80 + 9]);
  WindowClose(&w);
  // The caller keeps the buffer: closing the window leaves the pointer in the record.
  EXPECT_EQ(w.saveBuffer, buffer);
  EXPECT_EQ(ui.Snapshot(), before);
}

TEST(WindowOpen, WithoutMemoryNothingIsDrawnAndNoContextIsPushed) {
  UiScreen ui;
  ui.FillPattern();
  std::vector<ScreenCell> before = ui.Snapshot();
  WindowRecord w{-1, -1, 20, 6, 0, 0, "Title", 0, 0, nullptr};
  // The save buffer cannot be had, and that has to be found out before anything is drawn or
  // pushed; there would be no way back to the old screen.
  MemInjectFailure(0);
  EXPECT_FALSE(WindowOpen(&w, 7));
  EXPECT_EQ(ui.Snapshot(), before);
  EXPECT_EQ(CurrentHelpContext(), -1);
}

TEST(WindowOpen, WithoutAScreenNoWindowOpens) {
  UiScreen ui;
  ScreenClose();
  WindowRecord w{-1, -1, 20, 6, 0, 0, nullptr, 0, 0, nullptr};
  EXPECT_FALSE(WindowOpen(&w, 7));
  EXPECT_EQ(w.saveBuffer, nullptr);
  EXPECT_EQ(CurrentHelpContext(), -1);
}

TEST(WindowDraw, TitlesAreCentredUnsignedOnTheTopRow) {
  struct Case {
    const char* title;
    const char* row;  // the top row of a window 10 wide at column 0
  };
  // The title starts at (width - length) / 2, so both 4 and 3 characters start at column 3. With
  // 12 characters, 10 - 12 wraps round to a huge unsigned column and the frame stays whole. The
  // literals are split before "Abcd" and "Abc" because A and b are hex digits and would be read as
  // part of the escape.
  const Case cases[] = {
      {"Abcd",
       "\xDA\xC4\xC4"
       "Abcd"
       "\xC4\xC4\xBF"},
      {"Abc",
       "\xDA\xC4\xC4"
       "Abc"
       "\xC4\xC4\xC4\xBF"},
      {"0123456789", "0123456789"},  // as wide as the window: from the left frame column
      {"", "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF"},
      {"0123456789AB", "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF"},  // wider: lands off screen
  };
  for (const Case& c : cases) {
    UiScreen ui;
    WindowRecord w{0, 0, 10, 4, 0, 0, c.title, 0, 0, nullptr};
    ASSERT_TRUE(WindowOpen(&w, 0));
    std::string row = ui.Text(0, 0, 10);
    EXPECT_EQ(row.substr(0, std::string(c.row).size()), c.row) << '"' << c.title << '"';
    if (std::string(c.title) == "Abcd") {
      EXPECT_EQ(ui.Attribute(3, 0), UiScreen::Attr(Palette::Window));
    }
    WindowClose(&w);
  }
}

TEST(WindowDraw, AFramelessWindowIsBlankToItsEdges) {
  UiScreen ui;
  ui.FillPattern();
  WindowRecord w{4, 2, 6, 3, 0, 0, nullptr, W_NOFRAME | W_NOSHADOW, 0, nullptr};
  ASSERT_TRUE(WindowOpen(&w, 0));
  for (int y = 2; y < 5; ++y) EXPECT_EQ(ui.Text(y, 4, 6), "      ") << y;
  // Column 10 is the first one right of the window and must keep its pattern, as there is no
  // shadow either.
  EXPECT_NE(ui.Char(10, 2), ' ');
  WindowClose(&w);
}

}  // namespace

namespace {

// A window whose edge cuts a wide character hides the half it covers and
// shows the other half as a blank; closing it brings the character back
// whole, on either edge.
TEST(WindowClose, AWideCharacterCutByTheEdgeComesBackWhole) {
  UiScreen ui;
  ui.FillPattern();
  ScreenPutCharacter(0, U'\u4E2D', 9, 5);   // the window's left edge is column 10
  ScreenPutCharacter(0, U'\u6587', 19, 5);  // its right edge is column 19
  std::vector<ScreenCell> before = ui.Snapshot();
  // The window and its shadow cover columns 10 to 21. Column 9, with the left half of the first
  // character, is outside the saved area, so its cell must come through without lasting change.
  WindowRecord w{10, 3, 10, 6, 0, 0, nullptr, 0, 0, nullptr};
  ASSERT_TRUE(WindowOpen(&w, 0));
  // The UTF-8 bytes are the vertical frame line; the blank beside it stands for the half that is
  // left.
  EXPECT_EQ(ui.console.Shown(5, 9, 2), " \xE2\x94\x82");
  EXPECT_EQ(ui.console.Shown(5, 19, 2), "\xE2\x94\x82 ");
  WindowClose(&w);
  EXPECT_EQ(ui.Snapshot(), before);
  EXPECT_EQ(ui.console.Shown(5, 9, 2), "\xE4\xB8\xAD");
  EXPECT_EQ(ui.console.Shown(5, 19, 2), "\xE6\x96\x87");
}

}  // namespace
