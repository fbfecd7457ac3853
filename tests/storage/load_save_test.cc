#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/heap.h"
#include "core/varstore.h"
#include "editor/save_command.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/load_file.h"
#include "storage/memory/arena.h"
#include "storage/storage_hooks.h"
#include "storage/virtual_file.h"
#include "tests/support/file_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Adds a round trip in which every line counts as changed, so the saved file shows the conversion
// settings at work on all of it.
class LoadSaveTest : public FileFixture {
 protected:
  // Loads bytes, stores every line again as the editor would after a
  // change and saves; returns what the file then holds.
  std::string RoundTrip(const std::string& bytes) {
    EXPECT_EQ(Load("doc.tex", bytes), LOAD_DONE);
    Strings lines = Lines();
    // Edit marks a line as changed even when its text is the same; without this the save would
    // have nothing to do and leave the file alone.
    for (size_t i = 0; i < lines.size(); ++i) Edit(static_cast<uint16_t>(i), lines[i]);
    EXPECT_TRUE(SaveFile(SAVE_ALWAYS));
    return dir.Read("doc.tex");
  }
};

TEST_F(LoadSaveTest, LinesEndInLfOrCrLfAndChangedLinesTakeTheEndMostLinesHave) {
  struct Case {
    const char* name;
    std::string bytes;
    Strings lines;
    std::string saved;  // every line changed
  } cases[] = {
      {"final pair", "a\r\nb\r\n", {"a", "b"}, "a\r\nb\r\n"},
      {"no final pair stays without", "a\r\nb", {"a", "b"}, "a\r\nb"},
      {"empty file", "", {""}, "\n"},
      {"blank lines", "\r\n\r\nx\r\n", {"", "", "x"}, "\r\n\r\nx\r\n"},
      {"LF alone", "a\nb\n", {"a", "b"}, "a\nb\n"},
      {"LF alone, no final", "a\n\nb", {"a", "", "b"}, "a\n\nb"},
      {"no line end at all", "abc", {"abc"}, "abc"},
      {"a CR alone is a byte of its line", "a\rb\nc\n", {"a\rb", "c"}, "a\rb\nc\n"},
      {"a CR at the very end", "a\nb\r", {"a", "b\r"}, "a\nb\r"},
      {"mostly CR LF", "a\r\nb\nc\r\n", {"a", "b", "c"}, "a\r\nb\r\nc\r\n"},
      {"mostly LF", "a\nb\r\nc\n", {"a", "b", "c"}, "a\nb\nc\n"},
      {"as many of each: LF", "a\nb\r\n", {"a", "b"}, "a\nb\n"},
      {"NUL and tab", std::string("a\0b\tc\r\n", 7), {"a b     c"}, "a b\tc\r\n"},
  };
  // In the NUL case the byte is shown as a blank, and the tab after b at column 3 as five blanks
  // up to column 8. Once the line is rewritten the single blank stays a blank, while the five
  // become a tab again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Load("doc.tex", c.bytes), LOAD_DONE);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_FALSE(BufferFlags & BUF_MODIFIED);
    ExpectArenaConsistent();
    // Saved with another line changed, every line keeps its bytes and end.
    ASSERT_TRUE(Insert(0));
    Edit(0, "new");
    ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
    // BufferFormat records which end the file's majority has, LF winning a tie, and the new line
    // takes it.
    std::string added = (BufferFormat & FORMAT_LF) ? "new\n" : "new\r\n";
    // An empty file loads as one empty line, so after the insert that line is written too, with a
    // line end the file never had.
    EXPECT_EQ(dir.Read("doc.tex"), c.bytes.empty() ? added + "\n" : added + c.bytes);
    EXPECT_EQ(RoundTrip(c.bytes), c.saved);
  }
}

TEST_F(LoadSaveTest, UnchangedLinesAreWrittenAsTheyWereRead) {
  // Open, edit elsewhere, save: the file's bytes.
  std::string nul("x\0y", 3);
  struct Case {
    const char* name;
    std::string file;
    int edited;  // the line changed to "EDIT"
    bool expandTabs;
    std::string saved;
  } cases[] = {
      {"leading blanks stay blanks", "        eight\nedit\n", 1, false, "        eight\nEDIT\n"},
      {"a tab stays a tab with Expand Tabs", "\ttab\nedit\n", 1, true, "\ttab\nEDIT\n"},
      {"trailing blanks", "text   \nedit\n", 1, false, "text   \nEDIT\n"},
      {"a run of blanks and tabs", "a \t  \t b\r\nedit\r\n", 1, false, "a \t  \t b\r\nEDIT\r\n"},
      {"a NUL", nul + "\nedit\n", 1, false, nul + "\nEDIT\n"},
      {"a stray CR in an LF file", "one\rtwo\nedit\nend\n", 1, false, "one\rtwo\nEDIT\nend\n"},
      {"mixed ends, each kept", "a\r\nb\r\nc\nedit\n", 3, false, "a\r\nb\r\nc\nEDIT\n"},
      {"a changed line takes the end most have", "a\r\nb\r\nc\r\nedit\n", 3, false,
       "a\r\nb\r\nc\r\nEDIT\r\n"},
      {"no final line end", "edit\nlast", 0, false, "EDIT\nlast"},
      {"the last line changed, still no end", "first\nedit", 1, false, "first\nEDIT"},
      {"a changed line's blanks become tabs", "edit\n", 0, false, "EDIT\n"},
      {"UTF-8 accents", "caf\xC3\xA9\t\nedit\n", 1, false, "caf\xC3\xA9\t\nEDIT\n"},
      {"Latin-1 byte for byte", "caf\xE9\t\nedit\n", 1, false, "caf\xE9\t\nEDIT\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Load("doc.tex", c.file), LOAD_DONE);
    if (c.expandTabs) BufferFlags |= BUF_EXPAND_TABS;
    Edit(static_cast<uint16_t>(c.edited), "EDIT");
    ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
    EXPECT_EQ(dir.Read("doc.tex"), c.saved);
    BufferFlags &= ~BUF_EXPAND_TABS;
  }
  // Changed lines alone get the settings: blanks to a tab, or tabs to blanks.
  ASSERT_EQ(Load("doc.tex", "\tkept\nedit\n"), LOAD_DONE);
  // Eight blanks from column 0 reach the first stop, so this line is written with one tab while
  // Expand Tabs is off.
  Edit(1, "        changed");
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("doc.tex"), "\tkept\n\tchanged\n");
  BufferFlags |= BUF_EXPAND_TABS;
  ASSERT_EQ(Load("doc.tex", "\tkept\nedit\n"), LOAD_DONE);
  Edit(1, "        changed");
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("doc.tex"), "\tkept\n        changed\n");
}

TEST_F(LoadSaveTest, AnUneditedFileIsNotWrittenAgain) {
  // A binary file: every byte value, NULs, lone CRs, long runs without LF.
  std::string binary;
  for (int round = 0; round < 8; ++round) {
    // 7 is odd, so b * 7 modulo 256 takes every value once as b runs from 0 to 255; round moves
    // each value to another place in its block.
    for (int b = 0; b < 256; ++b) binary.push_back(static_cast<char>((b * 7 + round) & 0xFF));
  }
  binary += std::string(700, '\0') + "\r\r\n\n\r";
  ASSERT_EQ(Load("data.bin", binary), LOAD_DONE);
  struct stat before, after;
  ASSERT_EQ(stat(dir.File("data.bin").c_str(), &before), 0);
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS)) << "Save & Exit on an unedited file";
  ASSERT_EQ(stat(dir.File("data.bin").c_str(), &after), 0);
  // A save that writes a temporary file and renames it over the old one would give a new inode;
  // equal inodes show that no such step ran.
  EXPECT_EQ(after.st_ino, before.st_ino) << "no new file replaced it";
  EXPECT_EQ(dir.Read("data.bin"), binary);

  // Edited elsewhere, every other byte stays.
  ASSERT_EQ(Load("data.bin", "first line\n" + binary), LOAD_DONE);
  // Only this record counts as changed; the binary records after it must go out by their original
  // bytes, although the buffer shows their NULs as blanks.
  Edit(0, "FIRST");
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("data.bin"), "FIRST\n" + binary);
}

TEST_F(LoadSaveTest, ALongLineStaysOneLineInTheFile) {
  std::string edited, untouched;
  for (int i = 0; i < 1000; ++i) {
    edited.push_back(static_cast<char>('a' + i % 26));
    untouched.push_back(static_cast<char>('A' + i % 26));
  }
  ASSERT_EQ(Load("long.tex", edited + "\n" + untouched + "\n"), LOAD_DONE);
  ASSERT_EQ(Lines(), (std::vector<std::string>{edited, untouched}));
  // A word typed in the middle of the first line.
  std::string expected = edited;
  expected.replace(2 * 249 + 10, 5, "WORD ");
  Edit(0, expected);
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("long.tex"), expected + "\n" + untouched + "\n");
  ExpectArenaConsistent();
}

TEST_F(LoadSaveTest, ALineOfAnyLengthIsOneLine) {
  std::string text;
  for (int i = 0; i < 300; ++i) text.push_back(static_cast<char>('a' + i % 26));
  ASSERT_EQ(Load("long.tex", "x\r\n" + text + "\r\ny\r\n"), LOAD_DONE);
  EXPECT_EQ(Lines(), (Strings{"x", text, "y"}));
  // Longer than a piece of the file read at once, without a line end.
  ASSERT_EQ(ArenaInit(), kArenaSize);
  ASSERT_EQ(Load("long.tex", std::string(200000, 'b')), LOAD_DONE);
  EXPECT_EQ(Lines(), (Strings{std::string(200000, 'b')}));
  // Characters count, not bytes: 300 accented letters of two bytes each,
  // and a line that crosses pieces with a character cut between them.
  std::string accents;
  for (int i = 0; i < 300; ++i) accents += "\xC3\xA9";
  ASSERT_EQ(Load("long.tex", accents + "\n"), LOAD_DONE);
  EXPECT_EQ(Lines(), (Strings{std::string(300, '\x82')}));
  std::string crossing;
  for (int i = 0; i < 70000; ++i) crossing += "a\xC3\xA9";
  ASSERT_EQ(Load("long.tex", crossing + "\r\nend\r\n"), LOAD_DONE);
  std::string shown;
  for (int i = 0; i < 70000; ++i) shown += "a\x82";
  EXPECT_EQ(Lines(), (Strings{shown, "end"}));
  ExpectArenaConsistent();
}

// Lines of 300, 10,000 and 1,000,000 characters, with CR LF and with LF:
// a save after an edit elsewhere writes them byte for byte (their tabs,
// blanks and NULs too), and an edit in the middle of one changes only that.
TEST_F(LoadSaveTest, LongLinesRoundTripByteForByte) {
  ASSERT_GT(ArenaReserve(), 64u << 20);
  for (size_t length : {size_t{300}, size_t{10000}, size_t{1000000}}) {
    for (const char* end : {"\r\n", "\n"}) {
      SCOPED_TRACE(std::to_string(length) + (end[1] ? " CR LF" : " LF"));
      std::string line;
      for (size_t i = 0; line.size() < length; ++i) line += static_cast<char>('a' + i % 26);
      std::string own = line;
      own.replace(length / 3, 4, std::string("\t \0 ", 4));
      own += "  ";
      const std::string file = "top" + std::string(end) + own + end + line + end + "tail" + end;
      ASSERT_EQ(Load("long.tex", file), LOAD_DONE);
      ASSERT_EQ(Arena.lastLine, 3u);
      EXPECT_EQ(LineLength(1), own.size());
      Edit(0, "TOP");
      ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
      EXPECT_TRUE(dir.Read("long.tex") == "TOP" + std::string(end) + file.substr(3 + strlen(end)))
          << "untouched long lines byte for byte";
      std::string edited = line;
      edited.insert(length / 2, "INSERTED");
      Edit(2, edited);
      ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
      EXPECT_TRUE(dir.Read("long.tex") == "TOP" + std::string(end) + own + end + edited + end +
                                             "tail" + end)
          << "the edit and nothing else";
    }
  }
  ExpectArenaConsistent();
}

TEST_F(LoadSaveTest, AccentsAnywhereInALongLineAreDecodedAndWrittenBack) {
  // An e-acute after every count of ASCII letters up to 20, so that the
  // accents fall at every place of the eight-byte words, and one line that
  // has its 249th character accented.
  std::string file, shown;
  for (int run = 0; run <= 20; ++run) {
    file += std::string(run, 'a') + "\xC3\xA9" + std::string(9, 'b') + "\n";
    shown += std::string(run, 'a') + "\x82" + std::string(9, 'b') + "|";
  }
  file += std::string(248, 'c') + "\xC3\xA9" + "d\n";
  shown += std::string(248, 'c') + "\x82" + "d|";
  ASSERT_EQ(Load("doc.tex", file), LOAD_DONE);
  std::string lines;
  for (const std::string& line : Lines()) lines += line + "|";
  EXPECT_EQ(lines, shown);
  ExpectArenaConsistent();
  // Saved, every accent is UTF-8 again.
  Edit(0, "\x82");
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("doc.tex"), "\xC3\xA9\n" + file.substr(file.find('\n') + 1));
}

TEST_F(LoadSaveTest, BlanksBecomeTabsAtStopsOfEightUnlessExpandTabsIsSet) {
  struct Case {
    std::string line, saved;
  } cases[] = {
      {"        x", "\tx"},
      {"abcdefg x", "abcdefg x"},  // one blank before the stop stays a blank
      {"ab   c", "ab   c"},        // a run ending short of the stop stays blanks
      {"ab      c", "ab\tc"},      // six blanks up to the stop
      {"x         y", "x\t  y"},
      {"a\tb", "a\tb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(RoundTrip(c.line + "\r\n"), c.saved + "\r\n");
    BufferFlags |= BUF_EXPAND_TABS;
    TextLine expanded;
    GetLine(0, &expanded);
    Edit(0, TextBytes(expanded));
    EXPECT_TRUE(SaveFile(SAVE_ALWAYS));
    EXPECT_EQ(dir.Read("doc.tex"), TextBytes(expanded) + "\r\n");
    BufferFlags &= ~BUF_EXPAND_TABS;
  }
  // Runs of 1 to 10 blanks at every place of a long line: a blank just
  // before a stop stays; a run reaching a stop becomes a tab there, each
  // whole eight columns after it another; the rest stay blanks.
  for (size_t start = 0; start < 20; ++start) {
    for (size_t run = 1; run <= 10; ++run) {
      SCOPED_TRACE(std::to_string(start) + " + " + std::to_string(run));
      std::string line = std::string(start, 'x') + std::string(run, ' ') + std::string(30, 'y');
      size_t column = start, end = start + run, stop = (start / 8 + 1) * 8;
      std::string blanks;
      if (start % 8 == 7) {
        blanks += ' ';
        ++column;
      } else if (stop <= end) {
        blanks += '\t';
        column = stop;
      }
      for (; column + 8 <= end; column += 8) blanks += '\t';
      blanks += std::string(end - column, ' ');
      std::string saved = std::string(start, 'x') + blanks + std::string(30, 'y');
      EXPECT_EQ(RoundTrip(line + "\r\n"), saved + "\r\n");
    }
  }
}

TEST_F(LoadSaveTest, ALineTypedButNotStoredIsSavedAsItWillBeStored) {
  // Saved while the image is owed the cursor line comes from the line
  // buffer, else from its record: the files are the same.
  const std::string kinds[] = {
      "plain text",       "trailing blanks   ",  "ab      tab at a stop",
      "caf\x82 accented", std::string(260, 'w'),
  };
  for (const std::string& typed : kinds) {
    SCOPED_TRACE(typed);
    std::string files[2];
    for (int owed = 0; owed < 2; ++owed) {
      ASSERT_EQ(Load("doc.tex", "caf\xC3\xA9\r\nsecond\r\n"), LOAD_DONE);
      if (owed) {
        ASSERT_TRUE(SaveVirtualFileLater());
      }
      View.cursorLine = 1;
      LineBuffer = TextOf(typed);
      BufferFlags |= BUF_LINE_DIRTY;
      ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
      files[owed] = dir.Read("doc.tex");
      EXPECT_FALSE(BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY));
      ForgetOwedVirtualFile();
    }
    EXPECT_EQ(files[1], files[0]);
    EXPECT_EQ(files[0].substr(0, 7), "caf\xC3\xA9\r\n");
  }
}

TEST_F(LoadSaveTest, ProgressIsCountedOnTheMessageLine) {
  std::string file;
  for (int i = 0; i < 120; ++i) file += "line\r\n";
  ASSERT_EQ(Load("doc.tex", file), LOAD_DONE);
  // Of 120 lines the last multiple of 50 is 100, so that count is left on the screen.
  EXPECT_EQ(console.Text(24, 72, 7), " (100) ") << "every 50 lines loaded";
  Edit(0, "first");
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(console.Text(24).substr(0, 7), "Saving ");
  EXPECT_NE(console.Text(24).find("doc.tex..."), std::string::npos);
  EXPECT_EQ(console.Text(24, 72, 7), " (110) ") << "every 10 lines saved";
}

TEST_F(LoadSaveTest, TheBackupKeepsThePreviousTextUnderTheBakName) {
  BufferFlags |= BUF_BACKUP;
  ASSERT_EQ(Load("paper.tex", "first\r\n"), LOAD_DONE);
  BufferFlags |= BUF_BACKUP;
  Edit(0, "second");
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("paper.tex"), "second\r\n");
  EXPECT_EQ(dir.Read("paper.bak"), "first\r\n");

  // The backup name of a .bak file would be the file itself, so the save must make no backup of it
  // and leave no stray names.
  ASSERT_EQ(Load("paper.bak", "old\r\n"), LOAD_DONE);
  BufferFlags |= BUF_BACKUP;
  Edit(0, "new");
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("paper.bak"), "new\r\n");
  EXPECT_FALSE(Exists("paper.bak.bak"));
  EXPECT_FALSE(Exists("paper.bak.pwsave"));

  BufferFlags &= ~BUF_BACKUP;
  ASSERT_EQ(Load("notes.tex", "one\r\n"), LOAD_DONE);
  Edit(0, "two");
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_FALSE(Exists("notes.bak"));
}

TEST_F(LoadSaveTest, UntouchedTextIsSavedByteForByteInEveryEncoding) {
  // The first text is split after \x87 because a hex escape takes all the hex digits that follow,
  // and the letter a would be read as part of it.
  struct Case {
    const char* name;
    std::string line0;  // never edited
    std::string shown;  // what the buffer holds for it
  } cases[] = {
      {"UTF-8 with accents",
       "\xC3\x87"
       "a a \xC3\xA9t\xC3\xA9 \xE2\x94\x80 \xCE\xB1",
       "\x80"
       "a a \x82t\x82 \xC4 \xE0"},
      {"a character code page 437 lacks, given a code", "5 \xE2\x82\xAC \xC3\xA9", "5 \x01 \x82"},
      {"a combining mark", "e\xCC\x81", "e\xCC\x81"},
      {"invalid UTF-8", "caf\xE9 \xFF", "caf\xE9 \xFF"},
      {"a lone continuation byte", "a\x80z", "a\x80z"},
      {"an overlong form", "\xC0\xAF", "\xC0\xAF"},
      {"a control glyph's character", "\xE2\x98\xBA", "\xE2\x98\xBA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Load("doc.tex", c.line0 + "\r\nplain\r\n"), LOAD_DONE);
    EXPECT_EQ(Lines()[0], c.shown);
    Edit(1, "plain, edited \x82");  // an e-acute typed on the keyboard
    ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
    std::string edited =
        (BufferFormat & FORMAT_UTF8) ? "plain, edited \xC3\xA9" : "plain, edited \x82";
    EXPECT_EQ(dir.Read("doc.tex"), c.line0 + "\r\n" + edited + "\r\n");
  }
}

TEST_F(LoadSaveTest, AFullDiskLeavesTheFileAndTheBufferAsTheyWere) {
  std::string original = "the file as it was\r\n";
  ASSERT_EQ(Load("doc.tex", original), LOAD_DONE);
  chmod(dir.File("doc.tex").c_str(), 0640);
  // 200 lines of 200 characters are about 40 KB, far above the 8 KB limit set below, while the
  // original text is below it.
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(Insert(1));
    Edit(1, std::string(200, 'x'));
  }
  // Files may grow to 8 KB: the write comes back short, as on a full disk.
  struct rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  struct rlimit small = saved;
  small.rlim_cur = 8192;
  // The default action of SIGXFSZ ends the process; ignored, the write past the limit fails and
  // SaveFile can report it.
  auto previous = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Answer(KEY_RETURN);
  bool saved_ok = SaveFile(SAVE_ALWAYS);
  // Limit and signal are put back before the checks, so a failed one cannot leave them in force
  // for later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);

  EXPECT_FALSE(saved_ok);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Write Error on file"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("Disk Full?"), std::string::npos);
  EXPECT_NE(boxes[0].find("doc.tex'"), std::string::npos);
  EXPECT_EQ(dir.Read("doc.tex"), original);
  EXPECT_FALSE(Exists("doc.tex.pwsave")) << "the partial file is deleted";
  EXPECT_TRUE(BufferFlags & BUF_MODIFIED);

  // The next save that fits keeps the file's permission bits.
  EXPECT_TRUE(SaveFile(SAVE_ALWAYS));
  struct stat info;
  ASSERT_EQ(stat(dir.File("doc.tex").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_FALSE(BufferFlags & BUF_MODIFIED);
}

TEST_F(LoadSaveTest, AModifiedBufferAsksBeforeItIsSaved) {
  ASSERT_EQ(Load("doc.tex", "one\r\n"), LOAD_DONE);
  EXPECT_TRUE(SaveFile(SAVE_IF_MODIFIED)) << "unchanged: nothing to do";
  EXPECT_TRUE(boxes.empty());
  Edit(0, "two");
  Answer(KEY_ESC);
  EXPECT_FALSE(SaveFile(SAVE_IF_MODIFIED)) << "Cancel";
  Answer("n");
  EXPECT_TRUE(SaveFile(SAVE_IF_MODIFIED)) << "No: go on without saving";
  EXPECT_EQ(dir.Read("doc.tex"), "one\r\n");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("'" + std::string(BufferDisplayName()) + "'"), std::string::npos);
  EXPECT_NE(boxes[0].find("Buffer has been modified"), std::string::npos) << boxes[0];
  // No left the buffer modified, which is why this save asks again.
  Answer(KEY_RETURN);
  EXPECT_TRUE(SaveFile(SAVE_IF_MODIFIED)) << "Yes";
  EXPECT_EQ(dir.Read("doc.tex"), "two\r\n");
  Edit(0, "three");
  BufferFlags |= BUF_AUTO_SAVE;
  EXPECT_TRUE(SaveFile(SAVE_IF_MODIFIED));
  EXPECT_EQ(boxes.size(), 3u) << "AutoSave saves without asking";
  EXPECT_EQ(dir.Read("doc.tex"), "three\r\n");
}

TEST_F(LoadSaveTest, SavingUnderANewNameAsksBeforeOverwriting) {
  ASSERT_EQ(Load("doc.tex", "text\r\n"), LOAD_DONE);
  Edit(0, "changed");
  EXPECT_FALSE(SaveFile(SAVE_AS)) << "without the requester there is no name";
  EXPECT_TRUE(BufferFlags & BUF_MODIFIED);

  dir.Write("other.tex", "keep me\r\n");
  static std::vector<std::string> names;
  names = {dir.File("other.tex"), dir.File("new.tex")};
  SaveFileRequester = [](char* name, size_t size, const char*) {
    std::snprintf(name, size, "%s", names.front().c_str());
    names.erase(names.begin());
  };
  Answer("n");  // do not overwrite other.tex: the requester comes again
  ASSERT_TRUE(SaveFile(SAVE_AS));
  EXPECT_NE(boxes.at(0).find("already exists."), std::string::npos) << boxes[0];
  EXPECT_EQ(dir.Read("other.tex"), "keep me\r\n");
  EXPECT_EQ(dir.Read("new.tex"), "changed\r\n");
  EXPECT_STREQ(BufferFullName(), dir.File("new.tex").c_str());
  EXPECT_STREQ(VarGetString(kVarSlotPath), dir.File("new.tex").c_str());
}

TEST_F(LoadSaveTest, ASaveWithoutMemoryForItsOutputSaysSoAloneAndKeepsTheFile) {
  ASSERT_EQ(Load("doc.tex", "text\r\n"), LOAD_DONE);
  Edit(0, "changed");
  MemInjectFailure(0);  // the output buffer
  bool saved = SaveFile(SAVE_ALWAYS);
  MemInjectFailure(-1);
  EXPECT_FALSE(saved);
  ASSERT_EQ(boxes.size(), 1u) << "no full disk is reported: nothing was written";
  EXPECT_NE(boxes[0].find("Out of memory"), std::string::npos) << boxes[0];
  EXPECT_EQ(dir.Read("doc.tex"), "text\r\n");
  EXPECT_FALSE(Exists("doc.tex.pwsave"));
  EXPECT_TRUE(BufferFlags & BUF_MODIFIED);
}

TEST_F(LoadSaveTest, AFileTooLargeForTheArenaKeepsWholeLines) {
  // 60 lines of 1,200 bytes: 72 KB in a 64 KB arena.
  std::string file;
  Strings all;
  for (int i = 0; i < 60; ++i) {
    std::string line = std::to_string(i) + std::string(1200 - 2 - std::to_string(i).size(), 'z');
    file += line + "\r\n";
    all.push_back(line);
  }
  // No keeps the first part, Yes (the default button) loads the next block.
  for (const char* answer : {"n", "\r", "\x1b"}) {
    SCOPED_TRACE(answer);
    boxes.clear();
    if (*answer == 'n')
      Answer(answer);
    else
      Answer(*answer == '\r' ? KeyCode{KEY_RETURN} : KeyCode{KEY_ESC});
    int result = Load("big.tex", file);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("File too large, truncated."), std::string::npos);
    Strings lines = Lines();
    if (*answer == '\x1b') {
      EXPECT_EQ(result, LOAD_CANCELLED);
      EXPECT_EQ(lines, (Strings{""}));
      continue;
    }
    EXPECT_EQ(result, LOAD_DONE);
    ASSERT_GT(lines.size(), *answer == 'n' ? 40u : 3u);
    if (*answer == 'n') {
      EXPECT_EQ(lines, Strings(all.begin(), all.begin() + lines.size())) << "the first part";
    } else {
      EXPECT_EQ(lines, Strings(all.end() - lines.size(), all.end())) << "the rest of the file";
    }
    ExpectArenaConsistent();
  }
}

// Storage shows nothing itself: without the hooks of the command layer
// every question is answered Cancel, and no box comes up.
TEST_F(LoadSaveTest, WithoutItsHooksStorageDeclinesEveryQuestionAndShowsNothing) {
  struct Unhooked {
    StorageHooks kept = StorageHook;
    Unhooked() { StorageHook = StorageHooks{}; }
    ~Unhooked() { StorageHook = kept; }
  } unhooked;
  std::string file;
  for (int i = 0; i < 60; ++i) file += std::string(1198, 'z') + "\r\n";
  EXPECT_EQ(Load("big.tex", file), LOAD_CANCELLED);
  EXPECT_EQ(Lines(), (Strings{""}));

  ASSERT_EQ(Load("mine.tex", "mine\r\n"), LOAD_DONE);
  Edit(0, "changed");
  dir.Write("other.tex", "keep me\r\n");
  static std::string other;
  other = dir.File("other.tex");
  SaveFileRequester = [](char* name, size_t size, const char*) {
    std::snprintf(name, size, "%s", other.c_str());
  };
  EXPECT_FALSE(SaveFile(SAVE_AS)) << "not overwritten unasked";
  EXPECT_EQ(dir.Read("other.tex"), "keep me\r\n");
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// A line longer than the longest a line may be (lowered here) gets the
// question of a file too large: No keeps the lines before it, read-only.
TEST_F(LoadSaveTest, ALineBeyondTheLongestGetsTheQuestionAndTheLinesBeforeItStay) {
  LineLengthLimit = 300;
  Answer("n");
  ASSERT_EQ(Load("long.tex", "a\nb\n" + std::string(1000, 'x') + "\nc\n"), LOAD_DONE);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Line too long, file truncated."), std::string::npos) << boxes[0];
  EXPECT_EQ(Lines(), (Strings{"a", "b"}));
  EXPECT_TRUE(BufferFormat & FORMAT_PARTIAL);
  ExpectArenaConsistent();
}

TEST_F(LoadSaveTest, AFileOfMoreThan4GbGetsTheQuestionAndItsFirstPartStaysReadOnly) {
  // Sparse: 5 GB of NULs and "end" take no room on the disk.
  std::string path = dir.File("huge.tex");
  {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, "end\r\n", 5, 5LL << 30), 5);
    close(fd);
  }
  Answer("n");
  ASSERT_EQ(LoadExisting("huge.tex"), LOAD_DONE);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("File too large, truncated."), std::string::npos);
  EXPECT_TRUE(BufferFormat & FORMAT_PARTIAL);
  EXPECT_EQ(Arena.lastLine, 0u) << "one line, as far as the arena holds it";
  EXPECT_GT(LineLength(0), 60000u);
  ExpectArenaConsistent();
  Edit(0, "changed");
  EXPECT_FALSE(SaveFile(SAVE_ALWAYS)) << "a part is never saved over its file";
  EXPECT_NE(boxes.back().find("was loaded only in part"), std::string::npos) << boxes.back();
  struct stat after;
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_size, (5LL << 30) + 5);
}

TEST_F(LoadSaveTest, ALargeFileFillsTheArenaToItsEnd) {
  // This text does not fit the 64 KB arena of the tests above, so the full kArenaSize is set up
  // first; with less, the load would stop and ask.
  ASSERT_EQ(ArenaInit(), kArenaSize);
  // About 940 KB of LaTeX with LF line ends, and the same with CR LF.
  for (const char* eol : {"\n", "\r\n"}) {
    std::string file;
    Strings expected;
    for (int i = 0; file.size() < 900000; ++i) {
      // At most about 110 characters, below the 249 of a record, so lines and records match one to
      // one.
      std::string line = "\\item " + std::to_string(i) + " " + std::string(60 + i % 40, 'w');
      file += line + eol;
      expected.push_back(line);
    }
    ASSERT_EQ(Load("large.tex", file), LOAD_DONE);
    EXPECT_TRUE(boxes.empty()) << "it fits";
    EXPECT_EQ(Lines(), expected);
    Edit(0, "\\item first");
    ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
    EXPECT_EQ(dir.Read("large.tex"), "\\item first" + file.substr(file.find(eol)));
  }
}

}  // namespace
