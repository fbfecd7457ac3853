/*
 * Checks how GotoPosition moves the cursor and window over a text of 100 lines. One test runs a
 * table of requested window corners and cursor positions; the other leaves an edited line and
 * looks at what was stored and where the mark ends up.
 */
#include "editor/view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/current_line.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "tests/support/buffer_fixture.h"

namespace {

class GotoPositionTest : public BufferFixture {
 protected:
  void SetUp() override {
    BufferFixture::SetUp();
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i) lines.push_back("line " + std::to_string(i));
    SetLines(lines);
    // View and the redraw requests are globals, so they are reset here; a request found set later
    // was not left by an earlier test.
    View = EditView{};
    View.textRows = 23;
    RedrawAll = RedrawMarks = RedrawStatus = 0;
  }
};

TEST_F(GotoPositionTest, ClampsTheLineAndCentresAWindowThatWouldNotShowIt) {
  struct Case {
    int left, top, column, line;
    ViewPosition expected;  // column, line, left, top, mark column, mark line
    bool redraw;
  };
  const Case cases[] = {
      {0, 0, 3, 10, {3, 10, 0, 0, 0, 0}, false},     // already visible
      {0, 0, 0, 500, {0, 99, 0, 88, 0, 0}, true},    // clamped, centred
      {0, 0, 300, 5, {300, 5, 260, 0, 0, 0}, true},  // any column of a long line
      {0, 0, int{kMaxLineLength} + 1, 5, {0, 5, 0, 0, 0, 0}, false},  // beyond any: 0
      {0, 50, 0, 10, {0, 10, 0, 0, 0, 0}, true},     // top below the line: centred, not below 0
      {0, 0, 100, 0, {100, 0, 60, 0, 0, 0}, true},   // the column would not be visible
      {0, 0, 79, 0, {79, 0, 0, 0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    View.cursorColumn = View.cursorLine = View.leftColumn = View.topLine = 0;
    RedrawAll = 0;
    ASSERT_TRUE(GotoPosition(c.left, c.top, c.column, c.line));
    EXPECT_EQ(View.cursorColumn, c.expected.cursorColumn) << c.line << "/" << c.column;
    EXPECT_EQ(View.cursorLine, c.expected.cursorLine) << c.line;
    EXPECT_EQ(View.leftColumn, c.expected.leftColumn) << c.column;
    EXPECT_EQ(View.topLine, c.expected.topLine) << c.line;
    EXPECT_EQ(RedrawAll != 0, c.redraw) << c.line << "/" << c.column;
    EXPECT_TRUE(RedrawStatus);
    EXPECT_EQ(TextBytes(LineBuffer), "line " + std::to_string(c.expected.cursorLine));
  }
}

TEST_F(GotoPositionTest, StoresTheLineItLeavesAndKeepsTheMarkInTheText) {
  View.markLine = 120;
  View.cursorLine = 2;
  LoadCurrentLine();
  LineBuffer = TextOf("edited");
  BufferFlags |= BUF_LINE_DIRTY;
  ASSERT_TRUE(GotoPosition(0, 0, 0, 40));
  EXPECT_EQ(Lines()[2], "edited");
  EXPECT_EQ(View.markLine, 99);
  EXPECT_TRUE(RedrawMarks);
}

}  // namespace
