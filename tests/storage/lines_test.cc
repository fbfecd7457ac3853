/*
 * Checks the line operations on a buffer kept in an arena: reading, storing, inserting and
 * deleting lines, and moving one line through LineBuffer. Each test fills the buffer with
 * SetLines, calls the operation, then compares Lines() or a length with the expected text. The
 * tests also read and set shared globals such as View, BufferFlags and RedrawAll, so the order of
 * steps within a test matters.
 */
#include "storage/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/current_line.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/memory/arena.h"
#include "storage/undo.h"
#include "tests/support/buffer_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class LinesTest : public BufferFixture {};

TEST_F(LinesTest, GetLineExpandsTabsToStopsOfEight) {
  struct Case {
    std::string stored;
    std::string shown;
  } cases[] = {
      {"a\tb", "a       b"},
      {"\t\tx", std::string(16, ' ') + "x"},
      {"abcdefg\th", "abcdefg h"},
      // However long the line, and wherever the tab stands in it.
      {"\t" + std::string(245, 'c'), std::string(8, ' ') + std::string(245, 'c')},
      {std::string(300, 'c') + "\tx", std::string(300, 'c') + std::string(4, ' ') + "x"},
  };
  for (const Case& c : cases) {
    SetLines({c.stored});
    TextLine text;
    // The result is the expanded length, while LineLength counts stored characters: "a\tb" gives 9
    // here and 3 there.
    EXPECT_EQ(GetLine(0, &text), c.shown.size()) << c.stored;
    EXPECT_EQ(TextBytes(text), c.shown);
    EXPECT_EQ(LineLength(0), c.stored.size()) << "a tab counts one";
  }
}

TEST_F(LinesTest, PutLineDropsTrailingBlanksAndStoresEmptyLinesAsRecords) {
  SetLines({"", ""});
  ASSERT_TRUE(PutLine(TextOf("the   ").c_str(), 0, 100));
  EXPECT_EQ(LineLength(0), 3);
  EXPECT_TRUE(BufferFlags & BUF_MODIFIED);
  ASSERT_TRUE(PutLine(TextOf("   ").c_str(), 1, 100));
  // Blanks alone trim to length 0, yet the line must still own a record.
  EXPECT_NE(Arena.Table().Get(1), NO_RECORD);
  EXPECT_EQ(LineLength(1), 0);
  // The last argument caps the characters taken, so 4 cuts "abcdef" to "abcd".
  ASSERT_TRUE(PutLine(TextOf("abcdef").c_str(), 1, 4));
  EXPECT_EQ(Lines(), (Strings{"the", "abcd"}));
}

TEST_F(LinesTest, InsertAndDeleteKeepTheMarkOnItsText) {
  SetLines({"0", "1", "2", "3", "4", "5"});
  View.markLine = 3;
  ASSERT_TRUE(InsertLine(2));
  EXPECT_EQ(View.markLine, 4);
  EXPECT_TRUE(BufferFlags & BUF_LINE_DIRTY);
  EXPECT_EQ(Lines(), (Strings{"0", "1", "", "2", "3", "4", "5"}));
  // Both removed lines lie above the mark, so it drops from 4 to 2 and still names "3".
  DeleteLines(1, 2);
  EXPECT_EQ(View.markLine, 2);
  EXPECT_EQ(Lines(), (Strings{"0", "2", "3", "4", "5"}));
  DeleteLines(1, 3);  // the mark's line goes: it stays where the range began
  EXPECT_EQ(View.markLine, 1);
  // The range runs past the last line; only what exists is removed.
  DeleteLines(1, 50);
  EXPECT_EQ(Lines(), (Strings{"0"}));
  DeleteLines(0, 1);
  EXPECT_EQ(Lines(), (Strings{""})) << "the buffer keeps one line";
  ExpectArenaConsistent();
}

TEST_F(LinesTest, TheCurrentLineIsStoredOnlyWhenDirty) {
  SetLines({"one", "two"});
  View.cursorLine = 1;
  LoadCurrentLine();
  EXPECT_EQ(TextBytes(LineBuffer), "two");
  LineBuffer = TextOf("changed  ");
  // True means no failure, not that something was written.
  EXPECT_TRUE(StoreCurrentLine());
  EXPECT_EQ(Lines()[1], "two") << "not dirty: nothing stored";
  BufferFlags |= BUF_LINE_DIRTY;
  EXPECT_TRUE(StoreCurrentLine());
  EXPECT_FALSE(BufferFlags & BUF_LINE_DIRTY);
  EXPECT_EQ(Lines()[1], "changed");
}

TEST_F(LinesTest, AFullArenaRefusesTheChangeAndReportsIt) {
  SetLines({"keep"});
  // Fill the arena with lines until an insert fails.
  int made = 0;
  while (InsertLine(1) && PutLine(TextLine(249, 'x').c_str(), 1, 249)) ++made;
  // Only rounds where both calls succeeded count; 200 of them already hold 49,800 characters.
  EXPECT_GT(made, 200);
  EXPECT_EQ(Lines()[0], "keep");
  EXPECT_EQ(RedrawAll, 1);
  RedrawAll = 0;
  ExpectArenaConsistent();
}

}  // namespace
