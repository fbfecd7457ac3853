// Word wrap while typing, paragraph reformatting, and merging a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_event.h"
#include "editor/insert_file.h"
#include "editor/reformat.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Drives word wrap, paragraph reformatting and file merging through the fixture's buffer. A test
// writes the text with a bar for the cursor and, where a block is needed, a caret for the mark,
// then sets the wrap column or flags. It types or runs one command and compares the resulting
// text, mostly following with one undo that must bring the old lines back. Merged bytes go through
// a file in a temporary directory, whose path has to be set before the command runs.
class WordWrapTest : public EditorFixture {
 protected:
  int Reformat() {
    int result = RunEditorCommand(ReformatParagraph, 0, 1);
    UpdateScreen();
    return result;
  }
  // Merges bytes as the Merge command does, as one command.
  void Merge(const std::string& bytes) {
    temp.Write("merge.tex", bytes);
    RunEditorCommand([](KeyCode, int) { return static_cast<int>(InsertFile(mergePath.c_str())); },
                     0, 1);
  }
  void SetUp() override {
    EditorFixture::SetUp();
    mergePath = temp.File("merge.tex");
  }
  TempDir temp;
  static std::string mergePath;
};
std::string WordWrapTest::mergePath;

std::string Words(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += (i ? " w" : "w") + std::to_string(i);
  return text;
}
// 100 words, about 400 characters; column 59, before the margin at 60,
// falls in word 17.
const std::string kLongBefore = Words(100) + "|";
const std::string kLongAfter = Words(100).substr(0, Words(100).find(" w17")) + "\n" +
                               Words(100).substr(Words(100).find(" w17") + 1) + "z|";

TEST_F(WordWrapTest, TypingPastTheMarginMovesTheCrossingWord) {
  struct Case {
    const char* name;
    uint16_t wrap, tabWidth, flags;
    const char* before;
    const char* typed;
    const char* after;
  };
  const Case cases[] = {
      {"b stands in column 9", 10, 8, 0, "aaaa bbbbb|", "c", "aaaa\nbbbbbc|"},
      {"one long word stays", 10, 8, 0, "aaaaaaaaaaaaaaa|", "b", "aaaaaaaaaaaaaaab|"},
      {"left of the margin no wrap", 10, 8, 0, "aa|aa bbbbbbbbbbbbb", "x", "aax|aa bbbbbbbbbbbbb"},
      {"a blank past the margin", 10, 8, 0, "aaaa bbbb|", " c", "aaaa bbbb\nc|"},
      {"the indent is kept", 12, 8, BUF_AUTO_INDENT, "    aaaa bbb|", "b", "    aaaa\n    bbbb|"},
      {"an \\item line's continuation steps in", 15, 8, BUF_AUTO_INDENT, "    \\item aa bb|", "b",
       "    \\item aa\n        bbb|"},
      {"overwrite mode never wraps", 10, 8, BUF_OVERWRITE, "aaaa bbbbb|", "c", "aaaa bbbbbc|"},
      {"the cursor keeps its character", 10, 8, 0, "aaaa bbbbb|bb", "x", "aaaa\nbbbbbx|bb"},
      // A comment broken by word wrap goes on as a comment.
      {"a comment goes on as one", 10, 8, 0, "% aa bbbbb|", "c", "% aa\n% bbbbbc|"},
      {"so does a comment after text", 12, 8, BUF_AUTO_INDENT, "  x % a bbbbb|", "c",
       "  x % a\n  % bbbbbc|"},
      {"a break at the comment's start moves it", 10, 8, 0, "aaaa bbbb %|", "c",
       "aaaa bbbb\n%c|"},
      {"an escaped percent is text", 10, 8, 0, "\\% a bbbbb|", "c", "\\% a\nbbbbbc|"},
      // Far beyond column 249 of a long line: the word crossing the margin
      // and all after it go to the next line.
      {"a long line typed into at its end", 60, 8, 0, kLongBefore.c_str(), "z",
       kLongAfter.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetState(c.before);
    View.wrapColumn = c.wrap;
    View.tabWidth = c.tabWidth;
    BufferFlags |= c.flags;
    std::vector<std::string> original = Lines();
    Type(c.typed);
    EXPECT_EQ(State(), c.after);
    Press(KEY_UP);  // leave the line, then one Undo takes all of it back
    UndoOnce();
    EXPECT_EQ(Lines(), original);
  }
}

TEST_F(WordWrapTest, ReformatFillsLinesUpToTheMargin) {
  SetState("^one two three\nfour  five six   seven\n|eight nine ten\nrest", true);
  View.wrapColumn = 20;
  ASSERT_EQ(Reformat(), 1);
  std::vector<std::string> lines = Lines();
  // "one two three four" is 18 characters and "five" would make it 23, so the line ends there.
  // Runs of blanks between words shrink to one.
  EXPECT_EQ(lines, (std::vector<std::string>{"one two three four", "five six seven",
                                             "eight nine ten", "rest"}));
  // Column 19 stays free, so a line holds one character less than the wrap column.
  for (const std::string& line : lines) EXPECT_LE(line.size(), 19u) << line;
  EXPECT_FALSE(BufferFlags & BUF_AUTO_INDENT);  // the flags are as before
  EXPECT_TRUE(BufferFlags & BUF_MODIFIED);
  EXPECT_FALSE(BufferFlags & BUF_MARK_ACTIVE);
  UndoOnce();
  // The undo must also return the doubled blanks, which the filled lines no longer show.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one two three", "four  five six   seven",
                                               "eight nine ten", "rest"}));
}

// The cursor is in column 2, so the rewritten lines begin with two blanks, even the first, which
// had none. "  alpha beta gamma" is 18 characters; delta would make it 24.
TEST_F(WordWrapTest, ReformatKeepsTheCursorColumnAsTheLeftMargin) {
  SetState("^alpha beta gamma\n  delta epsilon zeta eta theta\n  |iota", true);
  View.wrapColumn = 20;
  ASSERT_EQ(Reformat(), 1);
  // "  delta epsilon zeta" would put a character in column 19.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"  alpha beta gamma", "  delta epsilon",
                                               "  zeta eta theta", "  iota"}));
}

TEST_F(WordWrapTest, ReformatBreaksAParagraphOfOneLongLine) {
  // A paragraph written as one line of about 80 KB, beyond the 64 KB
  // that reformatting once took.
  const std::string words = Words(12000);
  ArenaRelease();
  ASSERT_GE(ArenaInit((1u << 19) + kArenaChildReserve), 1u << 19);
  SetState("|" + words + "\n\nnext", true);
  View.wrapColumn = 60;
  ASSERT_EQ(Reformat(), 1);
  EXPECT_FALSE(BoxSaid("too large"));
  std::vector<std::string> lines = Lines();
  ASSERT_GT(lines.size(), 1000u);
  std::string joined;
  for (size_t i = 0; i + 2 < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 59u) << i;
    joined += (i ? " " : "") + lines[i];
  }
  EXPECT_EQ(joined, words);
  EXPECT_EQ(lines[lines.size() - 2], "");
  EXPECT_EQ(lines.back(), "next");
  // More line changes than the undo ring holds: the command cannot be
  // undone, and undo leaves the text whole instead of undoing a part of it.
  UndoOnce();
  EXPECT_EQ(Lines(), lines);
}

TEST_F(WordWrapTest, ReformatRefusals) {
  SetState("^one two\n   |three", true);
  View.wrapColumn = 3;
  EXPECT_EQ(Reformat(), 1);
  EXPECT_TRUE(BoxSaid("The cursor should be left"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one two", "   three"}));
  EXPECT_EQ(DisplayEnable, 1);
  // Lines of blanks give one line of indent blanks, stored empty.
  SetState("^   \n    \n  |\nx", true);
  View.wrapColumn = 20;
  ASSERT_EQ(Reformat(), 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"", "x"}));
}

// Without a mark the paragraph around the cursor is reformatted: the lines
// between blank lines, comment lines and \begin or \end lines, from an
// \item line to the next; its first line's indent is the left margin.
TEST_F(WordWrapTest, ReformatWithoutAMarkTakesTheParagraphAroundTheCursor) {
  struct Case {
    const char* name;
    const char* before;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"blank lines bound it", "one two\n\nthree four\nfi|ve six seven eight\nnine\n\nlast",
       {"one two", "", "three four five six", "seven eight nine", "", "last"}},
      {"its indent is the margin", "x\n\n  alpha beta\n  gam|ma delta epsilon zeta eta",
       {"x", "", "  alpha beta gamma", "  delta epsilon", "  zeta eta"}},
      {"comments and environments bound it",
       "\\begin{quote}\nsome\nmore |words\n% a comment\n\\end{quote}",
       {"\\begin{quote}", "some more words", "% a comment", "\\end{quote}"}},
      {"an item starts one", "\\item one\ntw|o\n\\item three",
       {"\\item one two", "\\item three"}},
      {"the first line", "|a\nb", {"a b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetState(c.before);
    View.wrapColumn = 20;
    std::vector<std::string> original = Lines();
    ASSERT_EQ(Reformat(), 1);
    EXPECT_EQ(Lines(), c.after);
    UndoOnce();
    EXPECT_EQ(Lines(), original);
  }
  // On a blank line there is no paragraph.
  SetState("a\n|\nb");
  boxes = 0;
  EXPECT_EQ(Reformat(), 0);
  EXPECT_TRUE(BoxSaid("Invalid Argument"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(WordWrapTest, ReformatWithWrapColumnZeroBreaksAt79) {
  std::string words;
  for (int i = 0; i < 30; ++i) words += "word ";
  SetState("|" + words);
  View.wrapColumn = 0;
  ASSERT_EQ(Reformat(), 1);
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 74u) << "15 words, the 16th would reach column 78";
  EXPECT_EQ(View.wrapColumn, 0) << "the setting stays as it was";
}

// What follows a comment on its line stays in the comment, and nothing else
// is pulled into it: a line with a comment ends a line of the result, a
// comment line stands alone, and a comment is never broken.
TEST_F(WordWrapTest, ReformatKeepsCommentsWhatTheyWere) {
  struct Case {
    const char* name;
    const char* before;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"a trailing comment", "|aa bb % note\ncc dd^", {"aa bb % note", "cc dd"}},
      {"a comment line", "|aa\n  % whole line\nbb^", {"aa", "% whole line", "bb"}},
      {"an escaped percent", "|50\\% of\nall^", {"50\\% of all"}},
      {"a break and then a comment", "|a\\\\%x\nb^", {"a\\\\%x", "b"}},
      {"a comment is not broken", "|aa % one two three four five six\nbb^",
       {"aa % one two three four five six", "bb"}},
      {"a comment word past the margin moves whole", "|aaaa bbbb cccc dddd %xx y\nee^",
       {"aaaa bbbb cccc dddd", "%xx y", "ee"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetState(c.before, true);
    View.wrapColumn = 20;
    ASSERT_EQ(Reformat(), 1);
    EXPECT_EQ(Lines(), c.after);
    EXPECT_EQ(View.wrapColumn, 20);
  }
  // Without a mark a comment line bounds the paragraph; a trailing one
  // ends a line.
  SetState("aa % x\nb|b cc\n% y\ndd");
  View.wrapColumn = 20;
  ASSERT_EQ(Reformat(), 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"aa % x", "bb cc", "% y", "dd"}));
}

// The control bytes that stand for characters beyond code page 437 (the
// first one, \x01, is the first such character of a file) are words' letters.
TEST_F(WordWrapTest, ReformatKeepsTheCodesOfCharacters) {
  SetState("|ja\x01\x02 \x01" "d\x03\nma^", true);
  View.wrapColumn = 20;
  ASSERT_EQ(Reformat(), 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ja\x01\x02 \x01" "d\x03 ma"}));
}

// A region that ends in column 0 of a line holds nothing of that line.
TEST_F(WordWrapTest, ARegionEndingInColumnZeroLeavesThatLine) {
  for (const char* before : {"^aa bb\ncc\n|\ndd", "|aa bb\ncc\n^\ndd"}) {
    SCOPED_TRACE(before);
    SetState(before, true);
    View.wrapColumn = 20;
    ASSERT_EQ(Reformat(), 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"aa bb cc", "", "dd"}));
  }
  SetState("^aa\nbb\n|cc dd", true);
  View.wrapColumn = 20;
  ASSERT_EQ(Reformat(), 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"aa bb", "cc dd"}));
}

TEST_F(WordWrapTest, MergingAFileInsertsItsLinesAtTheCursor) {
  SetState("ab|cd\nend");
  Merge("one\r\ntwo\r\nthree\r\n");
  // The text before the cursor joins the first merged line. The last CR LF puts "cd" on its own
  // line, with the cursor in front of it.
  EXPECT_EQ(State(), "abone\ntwo\nthree\n|cd\nend");
  UndoOnce();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcd", "end"}));

  SetState("|x");
  Merge("lf only\nline two");
  EXPECT_EQ(State(), "lf only\nline two|x");
  SetState("|");
  Merge("caf\xc3\xa9 \xc3\xbc\n");  // UTF-8 text becomes code page 437
  EXPECT_EQ(State(), "caf\x82 \x81\n|");
  SetState("|");
  // The length is given because the text holds a NUL, and the literal is split because a following
  // b or c would be read as part of the hex escape.
  Merge(
      std::string("a\x00"
                  "b\xff"
                  "c\r\n",
                  7));  // not UTF-8: 255 is dropped, NUL a blank
  EXPECT_EQ(State(), "a bc\n|");
  SetState("|");
  Merge("a\rb\r\nc\r");  // a CR without an LF after it is a byte
  EXPECT_EQ(State(), "a\rb\nc\r|");
  // A buffer kept byte for byte that is UTF-8 takes the UTF-8 as it is.
  SetState("|");
  // The format outlives SetState's text, so it is put back below for what follows.
  uint8_t format = BufferFormat;
  BufferFormat = FORMAT_UTF8_BYTES;
  Merge("caf\xc3\xa9\n");
  EXPECT_EQ(State(), "caf\xc3\xa9\n|");
  BufferFormat = format;
  SetState("|");
  boxes = 0;
  EXPECT_FALSE(InsertFile("/dev/zero")) << "a device is refused, not read forever";
  EXPECT_EQ(boxes, 1);
}

TEST_F(WordWrapTest, MergingKeepsTheFlagsAndStopsAtTheLimit) {
  SetState("|");
  BufferFlags |= BUF_AUTO_INDENT;
  Merge("  indented\r\nnext\r\n");
  EXPECT_EQ(State(), "  indented\nnext\n|");  // no auto-indent while merging
  EXPECT_TRUE(BufferFlags & BUF_AUTO_INDENT);
  SetState("|");
  LineLengthLimit = 249;
  Merge(std::string(300, 'x') + "\r\nmore\r\n");
  EXPECT_TRUE(BoxSaid("Line 1 too long"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{std::string(249, 'x')}));
  SetState("|");
  boxes = 0;
  EXPECT_FALSE(InsertFile(temp.File("missing.tex").c_str()));
  EXPECT_EQ(boxes, 1);
}

}  // namespace
