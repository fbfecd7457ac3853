// Marks, regions and the clipboard on a real buffer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/dos/dos.h"
#include "core/varstore.h"
#include "editor/clipboard.h"
#include "editor/clipboard_keep.h"
#include "editor/current_line.h"
#include "editor/editor_event.h"
#include "editor/mark_commands.h"
#include "editor/region.h"
#include "editor/undo_commands.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/temp_files.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// The clipboard is global, so it is emptied before and after each test to keep one test's copy out
// of the next. Clipboard files go to temp, which as a member is destroyed only after TearDown and
// so still exists during the last clear.
class RegionTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    SetTempDirectory(temp.path().c_str());
    ClipboardClear();
  }
  void TearDown() override {
    ClipboardClear();
    EditorFixture::TearDown();
  }
  // Runs a command directly, without a key, and redraws so that the screen can be checked. The
  // result is the command's own; the tests expect 1 for done and 0 for refused. This overload
  // hides the base class's Run, hence the using line below.
  int Run(CommandHandler command) {
    int result = RunEditorCommand(command, 0, 1);
    UpdateScreen();
    return result;
  }
  std::string Summary() const {
    char text[80];
    ClipboardSummary(text, sizeof text);
    return text;
  }
  std::vector<std::string> NumberedLines(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
  }
  using EditorFixture::Run;
  TempDir temp;
};

// In the state strings "|" is the cursor and "^" the mark. "ab^cde|fg" has the mark at column 2
// and the cursor at 5, which are the start and end columns the region reports.
TEST_F(RegionTest, ShiftedKeysSelectAndAnUnshiftedOneDropsTheSelection) {
  SetState("ab|cdefg\nxyz");
  for (int i = 0; i < 3; ++i) Press(KEY_RIGHT, SHIFT_LEFT);
  EXPECT_EQ(State(), "ab^cde|fg\nxyz");
  const RegionInfo& r = GetRegion();
  EXPECT_EQ(r.startColumn, 2);
  EXPECT_EQ(r.endColumn, 5);
  EXPECT_EQ(TextBytes(r.text), "cde");
  EXPECT_EQ(r.flags, REGION_ACTIVE | REGION_CURSOR_AT_END);
  // Down keeps column 5 although "xyz" has only three characters, so the cursor stands two blanks
  // beyond the text. The unshifted Right then goes on to column 6 and takes the mark away.
  Press(KEY_DOWN, SHIFT_RIGHT);
  EXPECT_EQ(State(), "ab^cdefg\nxyz  |");
  Press(KEY_RIGHT);
  EXPECT_EQ(State(), "abcdefg\nxyz   |");
  EXPECT_FALSE(BufferFlags & BUF_SHIFT_SELECT);
  // Word moves neither extend nor drop a selection.
  SetState("ab|cd ef");
  Press(KEY_RIGHT, SHIFT_LEFT);
  Press(BiosCtrlLetter('z'));
  EXPECT_EQ(State(), "ab^cd |ef");
}

TEST_F(RegionTest, ASetMarkRegionGrowsWithUnshiftedMoves) {
  SetState("ab|cdefg\nxyz");
  Run(SetMark);
  Press(KEY_RIGHT);
  Press(KEY_RIGHT);
  EXPECT_EQ(State(), "ab^cd|efg\nxyz");
  Press(KEY_DOWN);
  EXPECT_EQ(State(), "ab^cdefg\nxyz |");
  EXPECT_EQ(GetRegion().flags, REGION_ACTIVE | REGION_LINES | REGION_CURSOR_AT_END);
  Press(KEY_UP);
  Press(KEY_HOME);  // before the mark now
  EXPECT_EQ(State(), "|ab^cdefg\nxyz");
  EXPECT_EQ(GetRegion().flags, REGION_ACTIVE);
}

TEST_F(RegionTest, MarkCommands) {
  SetState("one t|wo three\nx");
  EXPECT_EQ(Run(SelectWord), 1);
  EXPECT_EQ(State(), "one ^two| three\nx");
  SetState("ab 1|23");
  EXPECT_EQ(Run(SelectWord), 0);  // digits are no word characters
  SetState("ab|");
  EXPECT_EQ(Run(SelectWord), 0);  // beyond the end
  // A byte above 0x7F belongs to the word here, so the word runs from column 0 to 5 and is not cut
  // at its third character.
  SetState("gr\x81n|e Wiese");
  EXPECT_EQ(Run(SelectWord), 1);
  EXPECT_EQ(State(), "^gr\x81ne| Wiese");

  SetState("abc\n|");
  Run(MarkLine);  // an empty line: an empty region at column 0
  EXPECT_EQ(State(), "abc\n^|");
  SetState("ab|cdef");
  View.leftColumn = 0;
  Run(MarkLine);
  EXPECT_EQ(State(), "|abcdef^");

  SetState("a^bc\nde|f");
  Run(ExchangeCursorAndMark);
  EXPECT_EQ(View.cursorLine, 0);
  EXPECT_EQ(View.cursorColumn, 1);
  Run(ExchangeCursorAndMark);
  EXPECT_EQ(View.cursorLine, 1);
  EXPECT_EQ(View.cursorColumn, 2);
  EXPECT_EQ(View.markLine, 0);
  EXPECT_EQ(View.markColumn, 1);
  Run(GotoMark);
  EXPECT_EQ(View.cursorLine, 0);
  Run(ReactivateRegion);
  EXPECT_TRUE(BufferFlags & BUF_MARK_ACTIVE);
}

TEST_F(RegionTest, TypingAndDelReplaceTheRegion) {
  struct Case {
    const char* before;
    std::vector<KeyCode> keys;
    const char* after;
  };
  // The mark stands before the cursor in some cases and after it in others, within one line and
  // across several. What remains is the text before the region joined to the text after it. 0x2D78
  // is the x key; its low byte 0x78 is the letter typed.
  const Case cases[] = {
      {"ab^cd|ef", {0x2D78}, "abx|ef"},
      {"ab|cd^ef", {KEY_DEL}, "ab|ef"},
      {"ab^cd\nxy\nzw|ef", {KEY_DEL}, "ab|ef"},
      {"ab|cd\nxy\nzw^ef", {0x2D78}, "abx|ef"},
      {"ab\n^\nzw|ef", {KEY_DEL}, "ab\n|ef"},
      {"ab      ^\nzw|ef", {KEY_DEL}, "ab      |ef"},  // a start in virtual space
  };
  for (const Case& c : cases) {
    // The second argument makes the region active; where a test leaves it out and needs a region,
    // it sets BUF_MARK_ACTIVE itself.
    SetState(c.before, true);
    std::vector<std::string> original = Lines();
    for (KeyCode k : c.keys) console.Key(k);
    Run();
    EXPECT_EQ(State(), c.after) << c.before;
    // Typing over a region both deletes and inserts, yet a single undo has to bring all the old
    // lines back.
    UndoOnce();
    EXPECT_EQ(Lines(), original) << c.before;
  }
}

TEST_F(RegionTest, CopyOfAnEmptyOneLineRegionLeavesTheClipboardEmpty) {
  // Mark and cursor are at columns 5 and 8, both beyond "abc", so the region holds no characters.
  // Copy returns 0 but still drops the region.
  SetState("abc  ^   |", true);
  EXPECT_EQ(Run(Copy), 0);
  EXPECT_TRUE(Clipboard.flags & CLIP_EMPTY);
  EXPECT_FALSE(BufferFlags & BUF_MARK_ACTIVE);
  EXPECT_EQ(Summary(), "The clipboard is empty.");
  EXPECT_EQ(Run(Paste), 0);
  EXPECT_EQ(State(), "abc     |");
  SetState("abc|");
  EXPECT_EQ(Run(Copy), 0);  // no region
  EXPECT_TRUE(BoxSaid("Invalid Argument"));
}

TEST_F(RegionTest, AStreamCopyPastesInsideALine) {
  SetState("hello ^world|", true);
  ASSERT_EQ(Run(Copy), 1);
  EXPECT_EQ(Clipboard.flags, CLIP_STREAM);
  EXPECT_EQ(Summary(), "5 characters in stream clipboard");
  EXPECT_FALSE(BufferFlags & BUF_MARK_ACTIVE);
  EXPECT_EQ(State(), "hello world|");
  SetState("<|>");
  ASSERT_EQ(Run(Paste), 1);
  EXPECT_EQ(State(), "<|world>");  // Paste leaves the cursor before the text
  ASSERT_EQ(Run(PasteAfter), 1);
  EXPECT_EQ(State(), "<world|world>");
  // Paste with a selected region replaces it.
  SetState("a^bc|d", true);
  ASSERT_EQ(Run(Paste), 1);
  EXPECT_EQ(State(), "a|worldd");
  UndoOnce();
  EXPECT_EQ(Lines()[0], "abcd");
}

// Lines inserted or removed before the mark move it with its text; a
// removed mark line leaves it on the first line after the removed ones.
TEST_F(RegionTest, TheMarkMovesWithTheLinesInsertedAndRemovedBeforeIt) {
  struct Case {
    uint32_t mark;
    int insertAt;  // -1: remove instead
    uint32_t removeFrom, removeCount;
    uint32_t expected;
  };
  const Case cases[] = {
      {5, 5, 0, 0, 6},  {5, 2, 0, 0, 6},  {5, 6, 0, 0, 5},  {5, -1, 1, 2, 3},
      {5, -1, 4, 3, 4}, {5, -1, 5, 1, 5}, {5, -1, 6, 2, 5}, {9, -1, 7, 9, 7},
  };
  for (const Case& c : cases) {
    SetLines(NumberedLines(10));
    View.markLine = c.mark;
    if (c.insertAt >= 0)
      ASSERT_TRUE(InsertLine(static_cast<uint32_t>(c.insertAt)));
    else
      DeleteLines(c.removeFrom, c.removeCount);
    EXPECT_EQ(View.markLine, c.expected) << "mark " << c.mark << ", insert at " << c.insertAt
                                         << ", remove " << c.removeFrom << "+" << c.removeCount;
  }
}

TEST_F(RegionTest, ThreeWholeLinesMakeFourRecordsAndPasteBackWhole) {
  std::vector<std::string> lines = NumberedLines(10);
  SetLines(lines);
  View.markColumn = 0;
  View.markLine = 5;
  View.cursorLine = 8;
  View.cursorColumn = 0;
  LoadCurrentLine();
  BufferFlags |= BUF_MARK_ACTIVE;
  ASSERT_EQ(Run(Copy), 1);
  EXPECT_EQ(Clipboard.lines, 4);
  EXPECT_EQ(Clipboard.size, 3 * 8 + 2);
  EXPECT_TRUE(Clipboard.flags & CLIP_IN_FILE);
  EXPECT_EQ(Summary(), "4 lines in multiline clipboard");
  // The file: the header, then the records, the last of kind 0 and empty.
  std::string name = VarGetString(kVarClipboardFile);
  std::string file = temp.Read(name.substr(temp.path().size() + 1));
  ASSERT_EQ(file.size(), 10u + 26u);
  // The size 0x1A, which is 26, and the line count 4 are stored low byte first. The explicit
  // length is needed because the bytes include zeros, where a C string would end.
  EXPECT_EQ(file.substr(0, 6), std::string("\x02\x00\x1a\x00\x04\x00", 6));
  EXPECT_EQ(file.substr(10, 8), std::string("\x02\x06line 5", 8));
  EXPECT_EQ(file.substr(34), std::string("\x00\x00", 2));

  GotoPosition(0, 0, 0, 2);
  ASSERT_EQ(Run(Paste), 1);
  std::vector<std::string> expected = {"line 0", "line 1", "line 5", "line 6", "line 7",
                                       "line 2", "line 3"};
  std::vector<std::string> now = Lines();
  now.resize(7);
  EXPECT_EQ(now, expected);
  EXPECT_EQ(View.cursorLine, 2);
  EXPECT_EQ(View.cursorColumn, 0);
  UndoOnce();
  EXPECT_EQ(Lines(), lines);
  GotoPosition(0, 0, 3, 2);
  ASSERT_EQ(Run(PasteAfter), 1);
  EXPECT_EQ(State().substr(0, 40), "line 0\nline 1\nlinline 5\nline 6\nline 7\n|e");
}

TEST_F(RegionTest, RecordsAbove16BytesGoToTheFile) {
  // Records: "abcdefgh" (8 + 2) and the end line up to the cursor (n + 2).
  SetState("^abcdefgh\nxyzw|v", true);
  ASSERT_EQ(Run(Copy), 1);
  // 8 + 2 + 4 + 2 = 16 still stays in memory. The one character more in the next copy makes 17 and
  // moves the records to a file.
  EXPECT_EQ(Clipboard.size, 16);
  EXPECT_FALSE(Clipboard.flags & CLIP_IN_FILE);
  EXPECT_STREQ(VarGetString(kVarClipboardFile), "");
  SetState("^abcdefgh\nxyzwv|", true);
  ASSERT_EQ(Run(Copy), 1);
  EXPECT_EQ(Clipboard.size, 17);
  EXPECT_TRUE(Clipboard.flags & CLIP_IN_FILE);
  SetState("[|]");
  ASSERT_EQ(Run(PasteAfter), 1);
  EXPECT_EQ(State(), "[abcdefgh\nxyzwv|]");
  // A stream copy after a file-mode one lives in memory again.
  SetState("^ab|");
  BufferFlags |= BUF_MARK_ACTIVE;
  ASSERT_EQ(Run(Copy), 1);
  EXPECT_EQ(Clipboard.flags, CLIP_STREAM);
}

TEST_F(RegionTest, CutMovesTheRegionAndOneUndoBringsItBack) {
  SetState("one\nt^wo\nthree\nfo|ur", true);
  std::vector<std::string> original = Lines();
  Press(KEY_DEL, SHIFT_LEFT);  // Shift+Del with a region cuts
  EXPECT_EQ(State(), "one\nt|ur");
  // The three records are "wo", "three" and "fo". Undo restores the text but leaves the clipboard
  // as it is, so the paste below still finds them.
  EXPECT_EQ(Clipboard.lines, 3);
  UndoOnce();
  EXPECT_EQ(Lines(), original);
  GotoPosition(0, 0, 0, 0);
  ASSERT_EQ(Run(PasteAfter), 1);
  EXPECT_EQ(State(), "wo\nthree\nfo|one\ntwo\nthree\nfour");
  UndoOnce();
  EXPECT_EQ(Lines(), original);
}

TEST_F(RegionTest, AMultiLinePasteIsRefusedWhenTheTextStoreIsFull) {
  SetState("^abcdefgh\nxyzwv|", true);
  ASSERT_EQ(Run(Copy), 1);
  // Fill the arena with one long line after another until little is left.
  std::string filler(240, 'f');
  // The loops measure the free space as the gap from Arena.top to LowSlot(). Going on only above
  // 400 leaves room for each 240-byte line; the empty lines after that use up the rest in smaller
  // steps.
  while (Arena.LowSlot() - Arena.top > 400) {
    ASSERT_TRUE(InsertLine(0));
    ASSERT_TRUE(PutLine(TextOf(filler).c_str(), 0, filler.size()));
  }
  while (Arena.LowSlot() - Arena.top > 20) {
    ASSERT_TRUE(InsertLine(0));
  }
  uint16_t lines = Arena.lastLine;
  GotoPosition(0, 0, 0, 0);
  EXPECT_EQ(Run(Paste), 0);
  EXPECT_TRUE(BoxSaid("Could not paste,"));
  EXPECT_EQ(Arena.lastLine, lines);
}

TEST_F(RegionTest, TheClipboardSurvivesARestartInItsFile) {
  SetState("hello ^world|", true);
  ASSERT_EQ(Run(Copy), 1);
  ASSERT_TRUE(ClipboardSave());
  std::string path = VarGetString(kVarClipboardFile);
  ASSERT_FALSE(path.empty());
  // Clearing and loading play the restart: the clear drops what is in memory, while the file and
  // the variable that names it remain for ClipboardLoad.
  ClipboardClear();
  ClipboardLoad();
  EXPECT_EQ(Clipboard.flags, CLIP_STREAM);
  SetState("|");
  ASSERT_EQ(Run(PasteAfter), 1);
  EXPECT_EQ(State(), "world|");

  // A file-mode clipboard stays in its file.
  SetState("^abcdefghij\nxyz|", true);
  ASSERT_EQ(Run(Copy), 1);
  ASSERT_TRUE(ClipboardSave());
  ClipboardClear();
  ClipboardLoad();
  // The records make 10 + 2 + 3 + 2 = 17 bytes, enough for file mode. The stream above came back
  // without CLIP_IN_FILE.
  EXPECT_EQ(Clipboard.flags, CLIP_IN_FILE);
  EXPECT_EQ(Clipboard.lines, 2);
  SetState("|");
  ASSERT_EQ(Run(PasteAfter), 1);
  EXPECT_EQ(State(), "abcdefghij\nxyz|");

  // An empty clipboard deletes its file.
  ClipboardClear();
  ASSERT_TRUE(ClipboardSave());
  EXPECT_STREQ(VarGetString(kVarClipboardFile), "");
  EXPECT_FALSE(DosExists(path.c_str(), DOS_READ));
}

// A link someone put in place of the clipboard file: the clipboard goes to
// a new file, and neither the link nor the file it names change.
TEST_F(RegionTest, ALinkPlantedInPlaceOfTheClipboardFileIsNeverWrittenThrough) {
  temp.Write("victim.txt", "precious");
  // The first text is a stream, written by ClipboardSave. The second makes 28 + 5 = 33 bytes of
  // records, which Copy itself puts in a file, so both ways of writing meet the link.
  for (const char* text : {"hello ^world|", "^abcdefghijklmnopqrstuvwxyz\nxyz|"}) {
    SetState("one ^two|", true);
    ASSERT_EQ(Run(Copy), 1);
    ASSERT_TRUE(ClipboardSave());
    std::string first = VarGetString(kVarClipboardFile);
    ASSERT_EQ(std::remove(first.c_str()), 0);
    ASSERT_EQ(symlink(temp.File("victim.txt").c_str(), first.c_str()), 0);
    SetState(text, true);
    ASSERT_EQ(Run(Copy), 1);
    ASSERT_TRUE(ClipboardSave());
    EXPECT_EQ(temp.Read("victim.txt"), "precious") << text;
    std::string second = VarGetString(kVarClipboardFile);
    EXPECT_NE(second, first) << text;
    struct stat link;
    // lstat looks at the link itself; stat would follow it and describe victim.txt.
    ASSERT_EQ(lstat(first.c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link is not the editor's to remove";
    ClipboardClear();
    ClipboardLoad();
    SetState("|");
    ASSERT_EQ(Run(PasteAfter), 1);
    EXPECT_EQ(State(), std::string(text).substr(std::string(text).find('^') + 1)) << text;
    ASSERT_EQ(std::remove(first.c_str()), 0);
    ClipboardClear();
    ASSERT_TRUE(ClipboardSave());
  }
}

TEST_F(RegionTest, AClipboardOf70000LinesKeepsItsCountsInItsFile) {
  ASSERT_GT(ArenaReserve(), 16u << 20);
  std::vector<std::string> lines = NumberedLines(70000);
  SetLines(lines);
  View.markLine = 0;
  View.markColumn = 0;
  GotoPosition(0, 0, 0, 69999);
  BufferFlags |= BUF_MARK_ACTIVE;
  ASSERT_EQ(Run(Copy), 1);
  ASSERT_TRUE(Clipboard.flags & CLIP_IN_FILE);
  ASSERT_TRUE(ClipboardSave());
  ClipboardClear();
  ClipboardLoad();
  // Both numbers exceed 65,535. A line count cut to 16 bits would come back as 70,000 - 65,536 =
  // 4,464.
  EXPECT_EQ(Clipboard.lines, 70000u);
  EXPECT_GT(Clipboard.size, 0xFFFFu);
  EXPECT_EQ(Summary(), "70000 lines in multiline clipboard");
  // Pasted at the start of the last line: the last line's start is the
  // cut between the copy's first 69,999 lines and its unfinished last.
  ASSERT_EQ(Run(Paste), 1);
  // The last of the 70,000 records is empty, so the paste brings 69,999 line ends and adds that
  // many lines to a last line of 69,999.
  EXPECT_EQ(Arena.lastLine, 69999u + 69999u);
  std::vector<std::string> expected(lines.begin(), lines.end() - 1);
  expected.insert(expected.end(), lines.begin(), lines.end() - 1);
  expected.push_back(lines.back());
  EXPECT_TRUE(Lines() == expected);
}

// A clipboard file of an earlier build kept a long line as pieces: they
// are pasted as the one line they were; a long line copied now is one
// record with the four-byte length, and pastes back whole.
TEST_F(RegionTest, PiecesOfAnEarlierClipboardFilePasteAsOneLine) {
  // The records take 5 + 4 + 4 = 13 bytes, the 0x0D in the header. Two of kind 3 are continued by
  // the next one, and the one of kind 0 ends the text. The literals are split because "\x03abc"
  // would be read as a single hex escape.
  std::string records = std::string("\x03\x03" "abc" "\x03\x02" "de" "\x00\x02" "fg", 13);
  temp.Write("pw00c11b.tmp",
             std::string("\x02\x00\x0d\x00\x03\x00\x00\x00\x00\x00", 10) + records);
  chmod(temp.File("pw00c11b.tmp").c_str(), 0600);
  VarSetString(kVarClipboardFile, temp.File("pw00c11b.tmp").c_str());
  ClipboardLoad();
  ASSERT_EQ(Clipboard.flags, CLIP_IN_FILE);
  SetState("x|y");
  EXPECT_EQ(Run(PasteAfter), 1);
  EXPECT_EQ(State(), "xabcdefg|y");
  ClipboardClear();

  std::string line(5000, 'w');
  SetState("^" + line + "|\nend", true);
  ASSERT_EQ(Run(Copy), 1);
  EXPECT_EQ(Summary(), "5000 characters in stream clipboard");
  ASSERT_TRUE(ClipboardSave());
  ClipboardClear();
  ClipboardLoad();
  SetState("a\n|b");
  EXPECT_EQ(Run(PasteAfter), 1);
  EXPECT_EQ(State(), "a\n" + line + "|b");
}

TEST_F(RegionTest, ABrokenClipboardFileIsReportedAndForgotten) {
  // The header promises 9 bytes of records and the record 5 characters, but only "ab" follows. The
  // name is dropped too, so a later load does not meet the same file again.
  temp.Write("clip", std::string("\x00\x00\x09\x00\x01\x00\x00\x00\x00\x00\x02\x05" "ab", 14));
  VarSetString(kVarClipboardFile, temp.File("clip").c_str());
  ClipboardLoad();
  EXPECT_TRUE(BoxSaid("Could not load clipboard."));
  EXPECT_TRUE(Clipboard.flags & CLIP_EMPTY);
  EXPECT_STREQ(VarGetString(kVarClipboardFile), "");
  boxes = 0;
  VarSetString(kVarClipboardFile, temp.File("missing").c_str());
  ClipboardLoad();
  EXPECT_EQ(boxes, 1);
  EXPECT_STREQ(VarGetString(kVarClipboardFile), "");
  // A record in the file longer than a line stops the paste before it.
  std::string records = std::string("\x02\x02" "ok", 4) +
                        std::string("\x20\xff\xff\xff\xff", 5) + std::string(255, 'z');
  temp.Write("pw0428b0.tmp",
             std::string("\x02\x00\x05\x01\x02\x00\x00\x00\x00\x00", 10) + records);
  chmod(temp.File("pw0428b0.tmp").c_str(), 0600);
  VarSetString(kVarClipboardFile, temp.File("pw0428b0.tmp").c_str());
  // Loading accepts this file; the length 0xFFFFFFFF matters only when the paste reaches the
  // second record. By then "ok" and its line break are in the buffer, and they stay although the
  // result is 0.
  ClipboardLoad();
  ASSERT_EQ(Clipboard.flags, CLIP_IN_FILE);
  SetState("|");
  EXPECT_EQ(Run(PasteAfter), 0);
  EXPECT_EQ(State(), "ok\n|");
}

TEST_F(RegionTest, DraggingSelectsFromThePressToThePointer) {
  SetState("abcdefgh\nijklmnop\nqrstuvwx");
  Drag({{2, 1}, {5, 1}, {3, 2}});
  EXPECT_EQ(State(), "ab^cdefgh\nijk|lmnop\nqrstuvwx");
  EXPECT_TRUE(BufferFlags & BUF_SHIFT_SELECT);
  Click(1, 3);  // a click drops it
  EXPECT_EQ(State(), "abcdefgh\nijklmnop\nq|rstuvwx");
  Drag({{6, 3}, {6, 15}});  // below a short text: only the column follows
  EXPECT_EQ(State(), "abcdefgh\nijklmnop\nqrstuv^|wx");
}

TEST_F(RegionTest, DraggingAboveTheWindowScrollsOneLinePerTick) {
  std::vector<std::string> lines = NumberedLines(100);
  SetLines(lines);
  View.topLine = 50;
  View.cursorLine = 52;
  LoadCurrentLine();
  console.Mouse(BUTTON_LEFT, 3, 3).Then([] {}).Mouse(BUTTON_LEFT, 3, 0).Idle(4).Mouse(0, 3, 0);
  Run();
  EXPECT_LT(View.topLine, 50);
  EXPECT_EQ(View.cursorLine, View.topLine);
  EXPECT_EQ(View.markLine, 52);
  EXPECT_TRUE(BufferFlags & BUF_MARK_ACTIVE);
  EXPECT_EQ(Row(1).substr(0, 7), "line " + std::to_string(View.topLine));
}

TEST_F(RegionTest, UndoAndRedoCommands) {
  SetState("ab|c");
  Type("x");
  Press(KEY_RETURN);
  ASSERT_EQ(Lines(), (std::vector<std::string>{"abx", "c"}));
  // One command takes back the typed letter and the line break together.
  Run(UndoCommand);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abc"}));
  EXPECT_TRUE(RedrawAll || Row(1).substr(0, 3) == "abc");
  Run(RedoCommand);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abx", "c"}));
}

}  // namespace
