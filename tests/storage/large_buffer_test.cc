// Buffers beyond 16-bit line numbers in the arena the editor reserves at
// start-up: loading, editing, undo, saving and the virtual file of files
// of hundreds of thousands of lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/varstore.h"
#include "editor/save_command.h"
#include "editor/undo_commands.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/load_file.h"
#include "storage/memory/arena.h"
#include "storage/undo.h"
#include "storage/virtual_file.h"
#include "tests/support/file_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// A document of count lines: BibTeX-like entries, some lines empty, some
// long, with CR LF line ends.
std::string Document(uint32_t count, Strings* lines = nullptr) {
  // Of nine lines in a row the first is an entry head, the last is empty and the others vary in
  // length. lines receives the same text without line ends, for comparing with the buffer.
  std::string bytes;
  for (uint32_t i = 0; i < count; ++i) {
    std::string line;
    if (i % 9 == 0) {
      line = "@article{key" + std::to_string(i) + ",";
    } else if (i % 9 == 8) {
      line = "";
    } else {
      line = "  title = {Title " + std::to_string(i) + std::string(i % 61, 'x') + "},";
    }
    bytes += line + "\r\n";
    if (lines) lines->push_back(line);
  }
  return bytes;
}

// The first line where the buffer differs from expected, "" when none.
std::string FirstDifference(const Strings& expected) {
  // The loop runs over the lines of the buffer, so a buffer that is too short passes it and is
  // caught by the comparison of the counts below.
  Strings lines;
  TextLine text;
  for (uint32_t i = 0; i <= Arena.lastLine; ++i) {
    GetLine(i, &text);
    if (i >= expected.size() || expected[i] != TextBytes(text)) {
      return "line " + std::to_string(i) + ": \"" + TextBytes(text) + "\"";
    }
  }
  if (expected.size() != Arena.lastLine + 1u) return "lines: " + std::to_string(Arena.lastLine + 1);
  return "";
}

std::string Line(uint32_t line) {
  TextLine text;
  GetLine(line, &text);
  return TextBytes(text);
}

class LargeBufferTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    // These tests need far more than a small arena, so SetUp stops them when less than 64 MB is
    // reserved.
    ASSERT_GE(ArenaReserve(), 64u << 20);
  }
};

TEST_F(LargeBufferTest, FilesOf70000And300000LinesRoundTripThroughEditsUndoAndSave) {
  for (uint32_t count : {70000u, 300000u}) {
    SCOPED_TRACE(count);
    Strings lines;
    const std::string bytes = Document(count, &lines);
    ASSERT_EQ(Load("big.bib", bytes), LOAD_DONE);
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(Arena.lastLine, count - 1);
    ASSERT_EQ(FirstDifference(lines), "");

    // Three commands beyond line 65,535: a change, an insertion, a deletion.
    const uint32_t far = count - 3;
    Edit(far, "changed");
    Command([&] {
      // Insert opens an empty line at 66000 and PutLine fills it with the 8 bytes of the word.
      // Both belong to one command and so to one undo step.
      ASSERT_TRUE(Insert(66000));
      ASSERT_TRUE(PutLine(TextOf("inserted").c_str(), 66000, 8));
    });
    Command([&] { DeleteLines(65535, 2); });
    // The two deleted lines lie before both changes: inserted moves from 66000 to 65998. The
    // changed line went up by one with the insertion and down by two, which gives far - 1, and the
    // last line number falls from count - 1 to count - 2.
    EXPECT_EQ(Line(66000 - 2), "inserted");
    EXPECT_EQ(Line(far - 1), "changed");
    EXPECT_EQ(Arena.lastLine, count - 2);
    ExpectArenaConsistent();

    for (int i = 0; i < 3; ++i) Undo();
    EXPECT_EQ(FirstDifference(lines), "") << "undone line for line";
    ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print both texts of many megabytes on a
    // failure.
    EXPECT_TRUE(dir.Read("big.bib") == bytes) << "saved byte for byte";

    for (int i = 0; i < 3; ++i) Redo();
    ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
    Strings edited = lines;
    // The expected lines go through the same three changes in the same order, because each index
    // refers to the state after the change before it.
    edited[far] = "changed";
    edited.insert(edited.begin() + 66000, "inserted");
    edited.erase(edited.begin() + 65535, edited.begin() + 65537);
    ASSERT_EQ(LoadExisting("big.bib"), LOAD_DONE);
    EXPECT_EQ(FirstDifference(edited), "") << "the redone text as reloaded";
    ExpectArenaConsistent();
  }
}

TEST_F(LargeBufferTest, ATwentyMegabyteBufferRoundTripsThroughItsVirtualFile) {
  Strings lines;
  std::string bytes = Document(480000, &lines);
  ASSERT_GT(bytes.size(), 20u << 20);
  ASSERT_EQ(Load("big.bib", bytes), LOAD_DONE);
  const uint32_t far = 400000;
  Edit(far, "changed");
  ASSERT_TRUE(SaveVirtualFile());
  std::string image = VarGetString(kVarSlotVirtualFile);
  ASSERT_FALSE(image.empty());

  // With the arena emptied, the text compared below can come from nowhere but the virtual file.
  ArenaClear();  // another file takes the arena
  // A different slot is current, so the check for 0 shows that restoring also switches the slot.
  currentSlot = 3;
  ASSERT_EQ(RestoreVirtualFile(0), RESTORE_DONE);
  EXPECT_EQ(currentSlot, 0);
  Strings edited = lines;
  edited[far] = "changed";
  EXPECT_EQ(FirstDifference(edited), "");
  ExpectArenaConsistent();
  ASSERT_TRUE(CanUndo()) << "the history came along";
  Undo();
  // The undo entry came back with the text and still leads to the old content of the line.
  EXPECT_EQ(Line(far), lines[far]);
}

TEST_F(LargeBufferTest, OneLineOf50MbIsOneLineAndIsSavedWhole) {
  std::string line(50000000, 'x');
  ASSERT_EQ(Load("line.tex", line), LOAD_DONE);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Arena.lastLine, 0u);
  EXPECT_EQ(LineLength(0), line.size());
  // Three bytes in the middle are replaced by three others, so the length stays at 50000000 and a
  // line end added on saving would show in the size.
  line.replace(25000000, 3, "yyy");
  Edit(0, line);
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  std::string saved = dir.Read("line.tex");
  ASSERT_EQ(saved.size(), line.size()) << "one line, still without a line end";
  EXPECT_TRUE(saved == line);
}

TEST_F(LargeBufferTest, AfterALargeFileAnEmptiedBufferStartsClean) {
  ASSERT_EQ(Load("big.bib", Document(200000)), LOAD_DONE);
  ArenaClear();
  EXPECT_EQ(Lines(), Strings{""});
  ASSERT_TRUE(PutLine(TextOf("again").c_str(), 0, 5));
  // Inserting at 1 adds a line behind the last one, at a place that held old lines before the
  // arena was cleared; it must come up empty.
  ASSERT_TRUE(Insert(1));
  EXPECT_EQ(Lines(), (Strings{"again", ""}));
  ExpectArenaConsistent();
}

}  // namespace
