#include "editor/cursor_moves.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/console/bios_keys.h"
#include "editor/command.h"
#include "editor/current_line.h"
#include "editor/view.h"
#include "editor/word_moves.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "tests/support/editor_fixture.h"

namespace {

class CursorMovesTest : public EditorFixture {
 protected:
  // A buffer of n lines "line 0", "line 1", ...
  void NumberedLines(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
    SetLines(lines);
    View.cursorColumn = View.cursorLine = View.leftColumn = View.topLine = 0;
    LoadCurrentLine();
  }
};

TEST_F(CursorMovesTest, MovesOnOneLineFollowTheTable) {
  struct Case {
    const char* before;
    KeyCode key;
    const char* after;
  };
  const Case cases[] = {
      {"    wo|rd", KEY_HOME, "    |word"},           // to the first non-blank
      {"    |word", KEY_HOME, "|    word"},           // then column 0
      {"|    word", KEY_HOME, "    |word"},           // and back
      {"  |  word", KEY_HOME, "|    word"},           // inside the blanks: column 0
      {"a|bc", KEY_END, "abc|"},                      // just after the text
      {"abc|", KEY_END, "abc |"},                     // one further
      {"abc |", KEY_END, "abc|"},                     // and back
      {"abc      |", KEY_END, "abc |"},               // from far beyond: one further
      {"a|bc", KEY_LEFT, "|abc"},
      {"|abc", KEY_LEFT, "|abc"},                     // never wraps to the line before
      {"ab|c", KEY_RIGHT, "abc|"},
      {"abc|", KEY_RIGHT, "abc |"},                   // into virtual space
  };
  for (const Case& c : cases) {
    SetState(c.before);
    Press(c.key);
    EXPECT_EQ(State(), c.after) << c.before << " key " << std::hex << c.key;
  }
}

TEST_F(CursorMovesTest, WordRightStopsAtBracesBackslashesAndWordStarts) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"|\\foo{bar} baz", "\\foo|{bar} baz"},
      {"\\foo|{bar} baz", "\\foo{bar} |baz"},
      {"\\foo{bar} |baz\n  next", "\\foo{bar} baz\n  |next"},  // the next line's first word
      {"a \\b|", "a \\b"},                                      // no further word: unchanged
      {"ab|  cd ef", "ab  cd |ef"},  // from a blank: past the word that follows
  };
  for (const Case& c : cases) {
    SetState(c.before);
    Press(BiosCtrlLetter('z'));
    std::string expected = c.after;
    if (expected.find('|') == std::string::npos) expected = c.before;
    EXPECT_EQ(State(), expected) << c.before;
  }
}

TEST_F(CursorMovesTest, WordLeftGoesToTheLastCharacterOfThePreviousWord) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"The quick |brown", "The quic|k brown"},
      {"ab\nx\na |quick", "a|b\nx\na quick"},  // column 0 is never a target
      {"x}\n   \na |quick", "x|}\n\na quick"},  // a blank line is passed over
      {"\\foo{bar} |baz", "\\foo{bar|} baz"},           // a closing brace ends a word
      {"ab \\cd|e", "a|b \\cde"},  // past a backslash, then the blanks
      {"|abc", "|abc"},
  };
  for (const Case& c : cases) {
    SetState(c.before);
    Press(BiosCtrlLetter('t'));
    EXPECT_EQ(State(), c.after) << c.before;
  }
}

TEST_F(CursorMovesTest, VerticalMovesStopAtTheEndsAndScrollByTheirStep) {
  NumberedLines(30);
  EXPECT_EQ(CursorUp(0, 1), 0);
  EXPECT_EQ(View.cursorLine, 0);
  for (int i = 0; i < 22; ++i) ASSERT_EQ(CursorDown(0, 1), 1);
  EXPECT_EQ(View.topLine, 0);
  EXPECT_FALSE(RedrawAll);
  ASSERT_EQ(CursorDown(0, 1), 1);  // line 23 is below the 23 rows
  EXPECT_EQ(View.topLine, 1);
  EXPECT_TRUE(RedrawAll);
  EXPECT_EQ(TextBytes(LineBuffer), "line 23");
  View.cursorLine = 29;
  View.topLine = 7;
  LoadCurrentLine();
  RedrawAll = 0;
  EXPECT_EQ(CursorDown(0, 1), 0);  // the last line
  EXPECT_EQ(View.cursorLine, 29);
  EXPECT_EQ(View.topLine, 7);
  EXPECT_FALSE(RedrawAll);
}

TEST_F(CursorMovesTest, HorizontalScrollingStepsByEight) {
  SetState("|x");
  View.cursorColumn = 79;
  ASSERT_EQ(CursorRight(0, 1), 1);
  EXPECT_EQ(View.cursorColumn, 80);
  EXPECT_EQ(View.leftColumn, 8);  // columns 8 to 87 shown
  View.cursorColumn = View.leftColumn = 16;
  ASSERT_EQ(CursorLeft(0, 1), 1);
  EXPECT_EQ(View.cursorColumn, 15);
  EXPECT_EQ(View.leftColumn, 7);
  // A long line scrolls on to the last column a line can have.
  View.cursorColumn = 249;
  View.leftColumn = 176;
  EXPECT_EQ(CursorRight(0, 1), 1);
  EXPECT_EQ(View.cursorColumn, 250);
  View.cursorColumn = kMaxLineLength;
  View.leftColumn = kMaxLineLength - 79;
  EXPECT_EQ(CursorRight(0, 1), 0);
  EXPECT_EQ(View.cursorColumn, kMaxLineLength);
}

TEST_F(CursorMovesTest, PageAndFileMoves) {
  NumberedLines(10);
  View.cursorLine = 3;
  LoadCurrentLine();
  ASSERT_EQ(PageDown(0, 1), 1);  // a short file keeps the window
  EXPECT_EQ(View.cursorLine, 9);
  EXPECT_EQ(View.topLine, 0);
  EXPECT_EQ(PageDown(0, 1), 0);

  NumberedLines(100);
  struct Step {
    CommandHandler command;
    int result, line, top;
  };
  const Step steps[] = {
      {PageDown, 1, 20, 20}, {PageDown, 1, 40, 40}, {PageUp, 1, 20, 20},
      {FileEnd, 1, 99, 77},  {FileEnd, 0, 99, 77},  {PageDown, 0, 99, 77},
      {PageUp, 1, 79, 57},   {FileStart, 1, 0, 0},  {FileStart, 0, 0, 0},
      {PageUp, 0, 0, 0},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(s.command(0, 1), s.result);
    EXPECT_EQ(View.cursorLine, s.line);
    EXPECT_EQ(View.topLine, s.top);
    EXPECT_EQ(TextBytes(LineBuffer), "line " + std::to_string(View.cursorLine));
  }
  // Page down near the end leaves the last line at the bottom row.
  View.cursorLine = View.topLine = 70;
  LoadCurrentLine();
  ASSERT_EQ(PageDown(0, 1), 1);
  EXPECT_EQ(View.cursorLine, 90);
  EXPECT_EQ(View.topLine, 77);
}

TEST_F(CursorMovesTest, WindowTopAndBottomUseTheLeftColumn) {
  NumberedLines(100);
  View.topLine = 10;
  View.cursorLine = 15;
  View.leftColumn = 8;
  View.cursorColumn = 30;
  LoadCurrentLine();
  ASSERT_EQ(WindowBottom(0, 1), 1);
  EXPECT_EQ(View.cursorLine, 32);
  EXPECT_EQ(View.cursorColumn, 8);
  ASSERT_EQ(WindowTop(0, 1), 1);
  EXPECT_EQ(View.cursorLine, 10);
  NumberedLines(5);
  ASSERT_EQ(WindowBottom(0, 1), 1);
  EXPECT_EQ(View.cursorLine, 4);  // the window is longer than the text
}

TEST_F(CursorMovesTest, LeavingAnEditedLineStoresIt) {
  NumberedLines(3);
  LineBuffer = TextOf("changed");
  BufferFlags |= BUF_LINE_DIRTY;
  ASSERT_EQ(CursorDown(0, 1), 1);
  EXPECT_EQ(Lines()[0], "changed");
  EXPECT_FALSE(BufferFlags & BUF_LINE_DIRTY);
}

TEST_F(CursorMovesTest, EndOnAnEmptyLineGoesToColumnZero) {
  SetState("abc\n|");
  View.cursorColumn = 5;
  EXPECT_EQ(LineEnd(0, 1), 5);  // the result is the column it came from
  EXPECT_EQ(View.cursorColumn, 0);
  EXPECT_EQ(LineEnd(0, 1), 0);
}

}  // namespace
