#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/current_line.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/text_codes.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/ui_screen.h"
#include "ui/palette.h"

namespace {

class ViewDrawTest : public EditorFixture {
 protected:
  uint8_t Attr(int element) const { return UiScreen::Attr(element); }
  // Element letters of a row's first width cells: '.' Text, 'M' Mark.
  std::string Colours(int y, int width = 12) const {
    // A colour that is neither Text nor Mark becomes '?', so it fails the comparison visibly
    // instead of passing for plain text.
    std::string s;
    for (int x = 0; x < width; ++x) {
      uint8_t a = console.Attribute(x, y);
      s += a == Attr(Palette::Text) ? '.' : a == Attr(Palette::Mark) ? 'M' : '?';
    }
    return s;
  }
};

TEST_F(ViewDrawTest, DrawsTheWindowFromItsTopLineAndLeftColumn) {
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back("line " + std::to_string(i) + " of the text");
  SetLines(lines);
  View.topLine = 30;
  View.cursorLine = 31;
  View.leftColumn = 5;
  View.cursorColumn = 5;
  LoadCurrentLine();
  LineBuffer[5] = '#';  // the cursor row comes from the line buffer
  RedrawAll = 1;
  UpdateScreen();
  EXPECT_EQ(Row(1).substr(0, 16), "30 of the text  ");
  EXPECT_EQ(Row(2).substr(0, 16), "#1 of the text  ");
  EXPECT_EQ(Row(10).substr(0, 4), "39 o");
  EXPECT_EQ(Row(11), std::string(80, ' '));  // below the text
  // Row shows such cells as blanks, so only the raw character tells an empty cell from a typed
  // space.
  EXPECT_EQ(console.Char(20, 1), 0);          // empty cells hold character 0
  EXPECT_FALSE(RedrawAll);
  EXPECT_FALSE(RedrawMarks);  // performed in the same update
  EXPECT_EQ(console.Attribute(0, 1), Attr(Palette::Text));
}

TEST_F(ViewDrawTest, ALineRequestRepaintsOnlyTheCursorRowAndOnlyItsCharacters) {
  SetState("abc\nd|ef\nghi");
  RedrawAll = 1;
  UpdateScreen();
  ScreenPutCell(MakeCell(U'!', 0x4E), 0, 1);  // a foreign cell on another row, and an attribute on this one
  ScreenSetColour(Palette::Status, 0, 2);
  LineBuffer[0] = 'X';
  RedrawLine = 1;
  UpdateScreen();
  EXPECT_EQ(console.Cell(0, 1), MakeCell(U'!', 0x4E));
  EXPECT_EQ(console.Char(0, 2), 'X');
  EXPECT_EQ(console.Attribute(0, 2), Attr(Palette::Status));
}

// Each byte of the text shows as what it stands for: a code of the text
// its character, code page 437's upper half its letter, any other control
// its picture (never its code page 437 glyph, which the toolkit draws).
TEST_F(ViewDrawTest, TheRowsShowTheTextsCharactersAndControlsAsPictures) {
  SetState("|a\x01\x07\x82\x1B\x7F");
  BufferCodes.character[0x01] = U'\u0142';
  RedrawAll = 1;
  UpdateScreen();
  const char32_t expected[] = {U'a', U'\u0142', U'\u2407', U'\u00E9', U'\u241B', U'\u2421', 0};
  for (int x = 0; x < 7; ++x) EXPECT_EQ(console.Character(x, 1), expected[x]) << x;
  // The codes change (another text): the same byte shows the new character.
  BufferCodes.character[0x01] = U'\u20AC';
  RedrawAll = 1;
  UpdateScreen();
  EXPECT_EQ(console.Character(1, 1), U'\u20AC');
}

TEST_F(ViewDrawTest, RequestsWaitWhileTheDisplayIsDisabled) {
  SetState("hello|");
  DisplayEnable = 0;
  // Requests made while the display is off are not lost: the flags stay set, and the first update
  // after it is enabled performs and clears them.
  RedrawAll = RedrawStatus = 1;
  UpdateScreen();
  EXPECT_EQ(Row(1).substr(0, 5), "     ");
  EXPECT_TRUE(RedrawAll);
  EXPECT_TRUE(RedrawStatus);
  DisplayEnable = 1;
  UpdateScreen();
  EXPECT_EQ(Row(1).substr(0, 5), "hello");
  EXPECT_FALSE(RedrawAll || RedrawMarks || RedrawStatus);
}

TEST_F(ViewDrawTest, WithoutARegionTheMarkCellKeepsTheMarkColour) {
  SetState("ab^cdef|gh\nxyz");
  RedrawAll = 1;
  UpdateScreen();
  EXPECT_EQ(Colours(1), "..M.........");
  // Moves the cursor to the second line; the coloured cell must stay with the mark in row 1 and
  // not follow the cursor.
  Press(KEY_DOWN);
  Press(KEY_LEFT);
  RedrawMarks = 1;
  UpdateScreen();
  EXPECT_EQ(Colours(1), "..M.........");
  EXPECT_EQ(Colours(2), "............");
}

TEST_F(ViewDrawTest, PaintsRegionsInTheMarkColour) {
  struct Case {
    const char* state;
    std::vector<std::string> rows;
  };
  // A region covers the columns from the smaller position up to but not including the larger,
  // whichever end is the mark: 2 and 5 colour cells 2 to 4. Across lines, every row but the last
  // is coloured to the edge, even past its text.
  const Case cases[] = {
      {"ab^cde|fg", {"..MMM......."}},
      {"ab|cde^fg", {"..MMM......."}},
      {"ab^|cdefg", {"..M........."}},  // an empty region shows as one cell
      {"x\nab^cd\nefgh\nij|kl\nz",
       {"............", "..MMMMMMMMMM", "MMMMMMMMMMMM", "MM..........", "............"}},
  };
  for (const Case& c : cases) {
    SetState(c.state, true);
    RedrawMarks = 1;
    UpdateScreen();
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(Colours(static_cast<int>(i) + 1), c.rows[i]) << c.state << " row " << i + 1;
    }
  }
  // Columns are compared as text columns: scrolled right, the region moves left.
  SetState("0123456789^abcdefghij|klm", true);
  // The region spans columns 10 to 19, so with left column 8 it covers cells 2 to 11.
  View.leftColumn = 8;
  View.cursorColumn = 20;
  RedrawMarks = 1;
  UpdateScreen();
  EXPECT_EQ(Colours(1, 14), "..MMMMMMMMMM..");
}

TEST_F(ViewDrawTest, PlaceCursorPutsTheHardwareCursorOnTheCursorCell) {
  View.topLine = 10;
  View.cursorLine = 14;
  View.leftColumn = 8;
  View.cursorColumn = 11;
  PlaceCursor();
  uint8_t cursor[4];
  CursorRead(0xFF, cursor);
  // Cell 11 - 8 = 3, and row 14 - 10 + 1 = 5.
  EXPECT_EQ(cursor[2], 3);
  EXPECT_EQ(cursor[3], 5);
}

}  // namespace
