// Characters beyond code page 437 across buffers: a cut in one slot keeps
// its characters when pasted into another, whose codes differ or which has
// none for them yet; each slot keeps its own codes.
#include <gtest/gtest.h>

#include <string>

#include "core/varstore.h"
#include "editor/clipboard.h"
#include "editor/clipboard_keep.h"
#include "editor/current_line.h"
#include "editor/file_slots.h"
#include "editor/insert_file.h"
#include "editor/save_command.h"
#include "editor/slot_activation.h"
#include "editor/slot_switching.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/text_codes.h"
#include "tests/support/file_fixture.h"
#include "tests/support/utf8_run.h"

namespace {

class TextCodesSlotsTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    View.textRows = 23;
  }
  void TearDown() override {
    ClipboardClear();
    FileFixture::TearDown();
  }
  std::string Slot(int slot, const std::string& name, const std::string& bytes) {
    dir.Write(name, bytes);
    std::string path = dir.File(name);
    VarSetString(kVarSlotPath + slot, path.c_str());
    return path;
  }
  // The region from column from to column to of line 0.
  void Mark(uint16_t from, uint16_t to) {
    View.cursorLine = View.markLine = 0;
    View.markColumn = from;
    View.cursorColumn = to;
    LoadCurrentLine();
    BufferFlags |= BUF_MARK_ACTIVE;
  }
  void PlaceAt(uint16_t column) {
    View.cursorLine = 0;
    View.cursorColumn = column;
    LoadCurrentLine();
  }
};

TEST_F(TextCodesSlotsTest, ACutInOneSlotKeepsItsCharactersWhenPastedIntoAnother) {
  Slot(2, "names.tex", "Erd\xC5\x91s \xE2\x80\x94 Dvo\xC5\x99\xC3\xA1k\n");
  Slot(7, "price.tex", "plain \xE2\x82\xAC\n");
  currentSlot = previousSlot = 2;
  ASSERT_TRUE(OpenSlotOrAny(2));
  TextCodes names = BufferCodes;
  Mark(3, 8);  // "ős — "
  Command([] { Cut(0, 1); });
  ASSERT_TRUE(NextFile());  // the cut is saved first (the box's Yes)
  ASSERT_EQ(currentSlot, 7);
  ASSERT_NE(BufferCodes, names) << "the euro sign has the code the o with double acute had";
  PlaceAt(6);
  Command([] { Paste(0, 1); });
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("price.tex"), "plain \xC5\x91s \xE2\x80\x94 \xE2\x82\xAC\n");

  ASSERT_TRUE(NextFile());
  ASSERT_EQ(currentSlot, 2);
  EXPECT_EQ(BufferCodes, names) << "the slot's codes come back with its image";
  EXPECT_EQ(dir.Read("names.tex"), "ErdDvo\xC5\x99\xC3\xA1k\n");
  PlaceAt(3);
  Command([] { Paste(0, 1); });
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("names.tex"), "Erd\xC5\x91s \xE2\x80\x94 Dvo\xC5\x99\xC3\xA1k\n");
}

TEST_F(TextCodesSlotsTest, APasteThatFindsNoCodeLeftIsRefusedWhole) {
  std::string many = Utf8Run(0x0100, 25);
  Slot(2, "dash.tex", "a \xE2\x80\x94 b\n");
  Slot(7, "full.tex", many + "\n");
  currentSlot = previousSlot = 2;
  ASSERT_TRUE(OpenSlotOrAny(2));
  Mark(0, 5);
  Command([] { Copy(0, 1); });
  ASSERT_TRUE(NextFile());
  ASSERT_EQ(BufferCodes.Free(), 0);
  PlaceAt(0);
  boxes.clear();
  Command([] { Paste(0, 1); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("no code left"), std::string::npos) << boxes[0];
  EXPECT_FALSE(BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY));
}

// The launcher's restart: the clipboard file keeps the codes, in memory
// or in the file, and a restarted editor pastes the same characters.
TEST_F(TextCodesSlotsTest, TheClipboardFileKeepsTheCodesAcrossARestart) {
  Slot(2, "names.tex",
       "Erd\xC5\x91s \xE2\x80\x94\nDvo\xC5\x99\xC3\xA1k \xE2\x80\x9Cquoted\xE2\x80\x9D\n");
  currentSlot = previousSlot = 2;
  ASSERT_TRUE(OpenSlotOrAny(2));
  TextCodes names = BufferCodes;
  for (bool lines : {false, true}) {
    SCOPED_TRACE(lines ? "two lines, in the file" : "a stream, in memory");
    Mark(0, 7);
    if (lines) View.cursorLine = 1, View.cursorColumn = 16;
    Command([] { Copy(0, 1); });
    EXPECT_EQ(static_cast<bool>(Clipboard.flags & CLIP_IN_FILE), lines);
    ASSERT_TRUE(ClipboardSave());
    ClipboardCodes = TextCodes{};
    ClipboardLoad();
    EXPECT_EQ(ClipboardCodes, names);
  }
}

// Insert File: the file's characters take codes of the text; a file
// whose own control byte is a code of the text is refused, not garbled.
TEST_F(TextCodesSlotsTest, AnInsertedFileGivesItsCharactersCodesOfTheText) {
  Slot(2, "doc.tex", "a \xE2\x80\x94 b\n");
  dir.Write("part.tex", "Erd\xC5\x91s \xE2\x80\x94\n");
  dir.Write("control.tex", "\x01 x\n");
  currentSlot = previousSlot = 2;
  ASSERT_TRUE(OpenSlotOrAny(2));
  PlaceAt(0);
  Command([this] { EXPECT_TRUE(InsertFile(dir.File("part.tex").c_str())); });
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("doc.tex"), "Erd\xC5\x91s \xE2\x80\x94\na \xE2\x80\x94 b\n");
  boxes.clear();
  Command([this] { EXPECT_FALSE(InsertFile(dir.File("control.tex").c_str())); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("no codes left"), std::string::npos) << boxes[0];
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("doc.tex"), "Erd\xC5\x91s \xE2\x80\x94\na \xE2\x80\x94 b\n");
}

}  // namespace
