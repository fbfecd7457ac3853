#include "editor/text_mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/current_line.h"
#include "editor/editor_event.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "tests/support/editor_fixture.h"

namespace {

class TextMouseTest : public EditorFixture {
 protected:
  void NumberedLines(int n, int cursorLine, int topLine) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
    SetLines(lines);
    View.cursorLine = static_cast<uint16_t>(cursorLine);
    View.topLine = static_cast<uint16_t>(topLine);
    View.cursorColumn = View.leftColumn = 0;
    LoadCurrentLine();
  }
  // Holds the right button on row y for the given number of ticks.
  void HoldRight(int y, int ticks) {
    console.Mouse(BUTTON_RIGHT, 40, y).Idle(static_cast<uint32_t>(ticks)).Mouse(0, 40, y);
    Run();
  }
};

TEST_F(TextMouseTest, ALeftClickPlacesTheCursor) {
  NumberedLines(100, 12, 10);
  View.leftColumn = 8;
  BufferFlags |= BUF_MARK_ACTIVE;
  Click(5, 3);
  EXPECT_EQ(View.cursorLine, 12);
  EXPECT_EQ(View.cursorColumn, 13);
  EXPECT_FALSE(BufferFlags & BUF_MARK_ACTIVE);
  Click(0, 20);
  EXPECT_EQ(View.cursorLine, 29);
  EXPECT_EQ(TextBytes(LineBuffer), "line 29");
  EXPECT_EQ(Row(24).substr(0, 26), " a.tex cursor=(009,00030) ");

  NumberedLines(5, 0, 0);
  Click(7, 15);  // below the text: the last line
  EXPECT_EQ(View.cursorLine, 4);
  EXPECT_EQ(View.cursorColumn, 7);
}

TEST_F(TextMouseTest, PressesOutsideTheTextRowsAreNotTheirs) {
  NumberedLines(5, 2, 0);
  ConsoleEvent event{};
  event.buttons = BUTTON_LEFT;
  event.mouseRow = 0;  // the menu bar
  EXPECT_FALSE(TextRowsMouse(event));
  event.mouseRow = 3;
  event.buttons = 0;  // a release
  EXPECT_FALSE(TextRowsMouse(event));
  EXPECT_EQ(EditorEvent(&event), 0);
  EXPECT_EQ(View.cursorLine, 2);
}

TEST_F(TextMouseTest, ADoubleClickSelectsTheWord) {
  EventSetDoubleClick(10);
  SetState("one two three");
  Click(5, 1);
  Click(5, 1);
  EXPECT_EQ(State(), "one ^two| three");
}

TEST_F(TextMouseTest, ScrollSpeedGrowsWithTheSquareOfTheDistanceFromTheMiddleRow) {
  // 23 text rows: the middle row is 12.
  const std::pair<int, int> cases[] = {{12, 0}, {11, 0}, {13, 0}, {10, 1},  {8, 5},
                                       {16, -5}, {1, 40}, {23, -40}, {14, -1}};
  for (const auto& [row, speed] : cases) EXPECT_EQ(ScrollSpeed(row), speed) << row;
}

TEST_F(TextMouseTest, HoldingTheRightButtonScrollsOneStepPerTick) {
  NumberedLines(100, 50, 40);
  uint32_t start = ClockTicks();
  HoldRight(8, 3);  // four rows above the middle: 5 lines a tick
  EXPECT_EQ(View.topLine, 25);
  EXPECT_EQ(View.cursorLine, 35);
  EXPECT_EQ(ClockTicks() - start, 3u);
  EXPECT_EQ(Row(1).substr(0, 7), "line 25");

  HoldRight(16, 2);  // four rows below: towards the end
  EXPECT_EQ(View.topLine, 35);
  EXPECT_EQ(View.cursorLine, 45);
  HoldRight(11, 4);  // one row above the middle does not move
  EXPECT_EQ(View.topLine, 35);
}

TEST_F(TextMouseTest, ScrollingStopsAtBothEndsOfTheText) {
  NumberedLines(100, 3, 0);
  HoldRight(8, 3);
  EXPECT_EQ(View.cursorLine, 0);
  EXPECT_EQ(View.topLine, 0);
  NumberedLines(100, 90, 70);
  HoldRight(16, 5);
  EXPECT_EQ(View.topLine + View.textRows - 1, 99);  // the last line on the last row
  EXPECT_EQ(View.topLine, 77);
  EXPECT_EQ(View.cursorLine, 97);
}

// With rows past the end in the window (the last line high up), the way
// up is open; the way down stays shut.
TEST_F(TextMouseTest, AWindowShowingRowsPastTheEndScrollsUp) {
  NumberedLines(100, 95, 90);
  HoldRight(16, 2);
  EXPECT_EQ(View.topLine, 90u) << "no further down";
  HoldRight(8, 2);  // 5 lines a tick
  EXPECT_EQ(View.topLine, 80u);
  EXPECT_EQ(View.cursorLine, 85u);
}

}  // namespace
