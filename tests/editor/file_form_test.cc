// Editing keeps the file's own form: a long line is split and joined only
// where the user says so, and a UTF-8 file kept byte for byte gets UTF-8
// from the keyboard.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/console/console.h"
#include "editor/clipboard.h"
#include "editor/current_line.h"
#include "editor/load_document.h"
#include "editor/reformat.h"
#include "editor/save_command.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/temp_files.h"
#include "storage/undo.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class FileFormTest : public EditorFixture {
 protected:
  // Loads bytes as the document with the cursor at (column, line).
  void Open(const std::string& bytes, uint32_t line = 0, uint32_t column = 0) {
    dir.Write("doc.tex", bytes);
    ASSERT_TRUE(LoadDocument(dir.File("doc.tex").c_str()));
    View.cursorLine = line;
    View.cursorColumn = column;
    View.leftColumn = column >= 80 ? column - 40 : 0;
    LoadCurrentLine();
  }
  std::string Saved() {
    EXPECT_TRUE(SaveFile(SAVE_ALWAYS));
    return dir.Read("doc.tex");
  }
  TempDir dir;
};

std::string Letters(size_t n, char first) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(first + i % 26));
  return s;
}

// The commands that split and join lines work on a line of any length,
// beyond column 249 as before it, and the file gets exactly their change.
TEST_F(FileFormTest, ALongLineIsSplitAndJoinedWhereTheUserSaysSo) {
  const std::string line = Letters(600, 'a');
  const std::string other = Letters(400, 'A');
  struct Case {
    const char* name;
    uint32_t line, column;
    KeyCode key;
    uint16_t shift;
    std::string saved;
  } cases[] = {
      {"Return at column 100", 0, 100, KEY_RETURN, 0,
       line.substr(0, 100) + "\n" + line.substr(100) + "\n" + other + "\nend\n"},
      {"Return at column 500", 0, 500, KEY_RETURN, 0,
       line.substr(0, 500) + "\n" + line.substr(500) + "\n" + other + "\nend\n"},
      {"Del at column 450", 0, 450, KEY_DEL, 0,
       line.substr(0, 450) + line.substr(451) + "\n" + other + "\nend\n"},
      {"Shift+Del at the end joins two long lines", 0, 600, KEY_DEL, SHIFT_LEFT,
       line + other + "\nend\n"},
      {"Shift+Del beyond the end pads", 0, 603, KEY_DEL, SHIFT_LEFT,
       line + std::string(3, ' ') + other + "\nend\n"},
      {"Backspace in column 0 joins two long lines", 1, 0, KEY_BACKSPACE, 0,
       line + other + "\nend\n"},
      {"Backspace at column 300", 1, 300, KEY_BACKSPACE, 0,
       line + "\n" + other.substr(0, 299) + other.substr(300) + "\nend\n"},
      {"typing at column 399", 1, 399, BiosKeyForChar('!'), 0,
       line + "\n" + other.substr(0, 399) + "!" + other.substr(399) + "\nend\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(line + "\n" + other + "\nend\n", c.line, c.column);
    Press(c.key, c.shift);
    EXPECT_EQ(Saved(), c.saved);
    EXPECT_EQ(View.cursorColumn >= View.leftColumn &&
                  View.cursorColumn < View.leftColumn + kScreenColumnsForView,
              true)
        << "the window shows the cursor";
  }
}

TEST_F(FileFormTest, TheWindowShowsAnyPartOfALongLine) {
  const std::string line = Letters(5000, 'a');
  Open(line + "\nshort\n");
  View.leftColumn = 4960;
  RedrawAll = 1;
  UpdateScreen();
  for (int x = 0; x < 40; ++x) {
    EXPECT_EQ(console.Char(x, 1), static_cast<uint8_t>(line[4960 + x])) << x;
  }
  EXPECT_EQ(console.Char(40, 1), 0) << "the line ends there";
  EXPECT_EQ(console.Char(0, 2), 0) << "the short line shows nothing so far right";
}

TEST_F(FileFormTest, TypingIntoAByteForByteUtf8FileAddsUtf8) {
  // A combining accent has no code: the file is kept byte for byte.
  Open("e\xCC\x81 5\n", 0, 0);
  ASSERT_TRUE(BufferFormat & FORMAT_UTF8_BYTES);
  Press(0x00A0);  // a-acute from the keyboard
  EXPECT_EQ(Saved(),
            "\xC3\xA1"
            "e\xCC\x81 5\n");
  // A file of other bytes takes the code page byte as it stands.
  Open("caf\xE9\n", 0, 0);
  ASSERT_FALSE(BufferFormat & (FORMAT_UTF8 | FORMAT_UTF8_BYTES));
  Press(0x00A0);
  EXPECT_EQ(Saved(),
            "\xA0"
            "caf\xE9\n");
  // A converted UTF-8 file holds the character decoded and saves it encoded.
  Open("caf\xC3\xA9\n", 0, 0);
  ASSERT_TRUE(BufferFormat & FORMAT_UTF8);
  Press(0x00A0);
  EXPECT_EQ(Saved(),
            "\xC3\xA1"
            "caf\xC3\xA9\n");
}

// A pasted paragraph is often one line far longer than the editor's lines:
// it goes into pieces as a loaded long line does, and the file gets it back
// whole, blanks at the piece ends included, with the lines after it.
TEST_F(FileFormTest, APastedLongLineIsKeptWhole) {
  std::string words;
  while (words.size() < 600) words += "ab ";
  words += "z";
  struct Case {
    const char* name;
    std::string before;
    uint16_t column;
    std::string paste, saved;
    bool marked = false;
  } cases[] = {
      {"into an empty line, then more lines", "\n", 0, words + "\nnext\n  end",
       words + "\nnext\n  end\n"},
      {"in the middle of a line", "head tail\n", 5, Letters(300, 'a'),
       "head " + Letters(300, 'a') + "tail\n"},
      {"behind a long line", Letters(240, 'a') + "\n", 240, words,
       Letters(240, 'a') + words + "\n"},
      {"over a marked block", Letters(240, 'a') + "\nxy\n", 0, words,
       Letters(240, 'a') + words + "xy\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.before, 0, c.column);
    if (c.marked) {
      // From the end of the long line to the start of the next: the paste
      // replaces the line end, and goes on behind the long line.
      View.markColumn = 240;
      View.markLine = 0;
      View.cursorColumn = 0;
      View.cursorLine = 1;
      BufferFlags |= BUF_MARK_ACTIVE;
      LoadCurrentLine();
    }
    console.Paste(c.paste);
    Run();
    EXPECT_EQ(boxes, 0) << "no Line too long";
    EXPECT_EQ(Saved(), c.saved);
    UndoOnce();
    EXPECT_EQ(Saved(), c.before) << "one Undo takes the paste back";
    boxes = 0;
  }
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A paragraph kept as one long line (as many editors write them):
// reformatting it keeps every word whole, the one across column 249 too;
// a word too long for any line stays as it is, and nothing is lost.
TEST_F(FileFormTest, ReformattingALongLineKeepsEveryWord) {
  std::string paragraph = "a ";
  for (int i = 0; paragraph.size() < 700; ++i) paragraph += "word" + std::to_string(i) + " ";
  paragraph.pop_back();
  ASSERT_NE(paragraph[248], ' ');
  ASSERT_NE(paragraph[249], ' ') << "column 249 lies inside a word";
  const std::string longWord = "a " + std::string(260, 'u');
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {{"words", paragraph}, {"a word of 260 characters", longWord}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.text + "\nafter\n");
    View.wrapColumn = 60;
    View.markLine = 1;  // column 0 of "after": the long line alone
    View.markColumn = 0;
    BufferFlags |= BUF_MARK_ACTIVE;
    Press(0xFF06);  // ctrl+f
    EXPECT_EQ(boxes, 0) << "no Line too long";
    std::string saved = Saved();
    std::vector<std::string> words = Words(c.text);
    words.push_back("after");
    if (c.text != longWord) {
      EXPECT_EQ(Words(saved), words);
    }
    std::string all, kept;
    for (const std::string& w : words) all += w;
    for (const std::string& w : Words(saved)) kept += w;
    EXPECT_EQ(kept, all) << "no character lost";
    boxes = 0;
  }
}

// Cut and paste carry a long line whole: the file gets the line back, its
// blanks included, wherever it is pasted.
TEST_F(FileFormTest, ALongLineCutAndPastedStaysOneLine) {
  std::string line;
  while (line.size() < 600) line += "ab ";  // a blank where each piece ends
  line += "z";
  SetTempDirectory(dir.path().c_str());  // the clipboard file's place
  Open("top\n" + line + "\nend\n", 1, 0);
  View.markLine = 2;  // column 0 of "end": the whole long line and its end
  View.markColumn = 0;
  BufferFlags |= BUF_MARK_ACTIVE;
  UndoBeginCommand(View.cursorColumn);
  ASSERT_TRUE(Cut(0, 1)) << lastBox;
  UndoEndCommand();
  View.cursorLine = 0;  // before "top"
  View.cursorColumn = 0;
  LoadCurrentLine();
  UndoBeginCommand(View.cursorColumn);
  Paste(0, 1);
  UndoEndCommand();
  EXPECT_EQ(boxes, 0) << lastBox;
  EXPECT_EQ(Saved(), line + "\ntop\nend\n");
  ClipboardClear();
}

// Back Tab over marked lines outdents each line of the file: the blanks
// inside a long line (where the 250th column once began a piece) part two
// words and stay.
TEST_F(FileFormTest, BackTabOverALongLineLeavesTheBlanksInsideIt) {
  std::string line = "x";
  while (line.size() < 600) line += "ab ";
  line += "z";
  Open("  head\n" + line + "\nend\n", 4, 0);
  ASSERT_EQ(LineLength(1), line.size());
  View.tabWidth = 4;
  View.markLine = 0;
  View.markColumn = 0;
  BufferFlags |= BUF_MARK_ACTIVE;
  Press(KEY_BACK_TAB);  // Back Tab
  EXPECT_EQ(Saved(), "head\n" + line + "\nend\n");
}

// Ctrl+Y on a long line deletes all of it, wherever the cursor stands.
TEST_F(FileFormTest, DeletingALongLineDeletesAllOfIt) {
  const std::string line = Letters(300, 'a');
  Open(line + "\nnext line\nlast\n", 0, 280);
  Press(0xFF19);  // ctrl+y
  EXPECT_EQ(Saved(), "next line\nlast\n");
  UndoOnce();
  EXPECT_EQ(Saved(), line + "\nnext line\nlast\n");
}

// A word from the clipboard pasted into a long line goes in.
TEST_F(FileFormTest, AWordPastedIntoALongLineGoesIn) {
  const std::string line = Letters(300, 'a');
  Open(line + "\nend\n", 1, 0);
  View.markLine = 1;
  View.markColumn = 3;
  BufferFlags |= BUF_MARK_ACTIVE;
  UndoBeginCommand(View.cursorColumn);
  ASSERT_TRUE(Copy(0, 1));
  UndoEndCommand();
  View.cursorLine = 0;
  View.cursorColumn = 10;
  LoadCurrentLine();
  UndoBeginCommand(View.cursorColumn);
  Paste(0, 1);
  UndoEndCommand();
  EXPECT_EQ(boxes, 0) << "no Line too long";
  EXPECT_EQ(Saved(), line.substr(0, 10) + "end" + line.substr(10) + "\nend\n");
  ClipboardClear();
}

}  // namespace

namespace {

TEST_F(FileFormTest, TypingIntoALongLineGoesIn) {
  const std::string line = Letters(300, 'a');
  struct Case {
    const char* name;
    uint32_t line, column;
    const char* typed;
  };
  const Case cases[] = {
      {"a letter", 0, 100, "X"},
      {"a blank beyond column 249", 0, 260, " "},
      {"two words near the start", 0, 1, "new words "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(line + "\nend\n", c.line, c.column);
    BufferFlags |= BUF_AUTO_INDENT;
    boxes = 0;
    Type(c.typed);
    EXPECT_EQ(boxes, 0) << lastBox;
    std::string expected = line;
    expected.insert(c.column, c.typed);
    EXPECT_EQ(Saved(), expected + "\nend\n");
    if (std::strlen(c.typed) > 1) continue;
    UndoOnce();
    EXPECT_EQ(Saved(), line + "\nend\n") << "one Undo takes the key back";
  }
}

TEST_F(FileFormTest, ALineAtTheLimitRefusesTyping) {
  LineLengthLimit = 249;
  const std::string line = Letters(249, 'a');
  Open(line + "\nend\n", 0, 100);
  Type("X");
  EXPECT_TRUE(BoxSaid("Line 1 too long"));
  EXPECT_EQ(Saved(), line + "\nend\n");
}

}  // namespace

namespace {

// A line edited somewhere keeps what the edit did not touch: its tabs, NUL
// bytes and trailing blanks, whether the line is saved from the line being
// typed or after it was stored (the cursor moved away).
TEST_F(FileFormTest, AnEditedLineKeepsItsTabsNulsAndTrailingBlanks) {
  struct Case {
    const char* name;
    std::string line;
    uint16_t column;
    KeyCode key;  // 0: type typed
    const char* typed;
    std::string saved;
  };
  const Case cases[] = {
      {"NULs, a letter typed at the start", std::string("a\0b\0\0c", 6), 0, 0, "Z",
       std::string("Za\0b\0\0c", 7)},
      {"a tab in the middle", "a\tb", 0, 0, "Z", "Za\tb"},
      {"a tab, typed at the end", "\\item\tx", 7 + 2, 0, "yz", "\\item\txyz"},
      {"trailing blanks, a letter typed at the start", "text   ", 0, 0, "Z", "Ztext   "},
      {"trailing blanks, typed in the middle", "ab  \t ", 1, 0, "X", "aXb  \t "},
      // The blanks then follow Expand Tabs (off): a tab up to the next stop.
      {"typed inside a tab's blanks: that tab goes", "a\tb", 3, 0, "X", "a  X\t b"},
      {"deleting the letter before a tab", "ab\tc", 1, KEY_DEL, "", "a\tc"},
      {"blanks typed at the end still go", "a\tb", 9, 0, "   ", "a\tb"},
  };
  for (const Case& c : cases) {
    for (bool stored : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (stored ? ", stored" : ", being typed"));
      Open(c.line + "\nnext\n", 0, c.column);
      if (c.key)
        Press(c.key);
      else
        Type(c.typed);
      if (stored) {
        Press(KEY_DOWN);
        ASSERT_FALSE(BufferFlags & BUF_LINE_DIRTY);
      }
      EXPECT_EQ(Saved(), c.saved + "\nnext\n");
    }
  }
}

}  // namespace

namespace {

// A region over several lines whose joined line would pass 249 characters:
// nothing is cut, the line goes on in a second piece and is saved as one.
TEST_F(FileFormTest, DeletingARegionWhoseJoinIsTooLongKeepsEveryCharacter) {
  const std::string head = Letters(200, 'a'), tail = Letters(200, 'n');
  const std::string file = head + "  \nmiddle\n" + tail + "\nend\n";
  Open(file, 2, 50);
  View.markLine = 0;
  View.markColumn = 150;
  BufferFlags |= BUF_MARK_ACTIVE;
  boxes = 0;
  Press(KEY_DEL);
  EXPECT_EQ(boxes, 0) << lastBox;
  EXPECT_EQ(View.cursorLine, 0u);
  EXPECT_EQ(View.cursorColumn, 150);
  EXPECT_EQ(Saved(), head.substr(0, 150) + tail.substr(50) + "\nend\n");
  UndoOnce();
  EXPECT_EQ(Saved(), file) << "one Undo brings the region back";
}

}  // namespace
