/*
 * Reads the text of a buffer's image file into a vector of lines. The first test makes an image
 * through SaveVirtualFile and compares its lines with the edited buffer, then rewrites the
 * document and offers damaged copies to see each check turn false. The second reads a stored
 * image, so it loads no document first.
 */
#include "storage/virtual_file_text.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <string>
#include <vector>

#include "core/varstore.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/load_file.h"
#include "storage/virtual_file.h"
#include "tests/support/file_fixture.h"

namespace {

using Strings = std::vector<std::string>;

class VirtualFileTextTest : public FileFixture {};

TEST_F(VirtualFileTextTest, AnImagesTextWithItsEditsAndLongLinesWhole) {
  std::string longLine(300, 'x');
  currentSlot = 0;
  ASSERT_EQ(Load("doc.tex", "one\r\n" + longLine + "\r\n\tthree\r\n"), LOAD_DONE);
  // The edit stays in the buffer and is not written to doc.tex, so the new text can only have come
  // from the image.
  Edit(0, "ONE \\label{new}");
  ASSERT_TRUE(SaveVirtualFile());
  std::string image = VarGetString(kVarSlotVirtualFile);
  Strings lines;
  ASSERT_TRUE(ReadVirtualFileText(image.c_str(), &lines));
  EXPECT_EQ(lines, (Strings{"ONE \\label{new}", longLine, "\tthree"}));
  EXPECT_TRUE(VirtualFileMatchesDocument(image.c_str(), dir.File("doc.tex").c_str()));

  // The document written by another program since: the image is not its text.
  dir.Write("doc.tex", "other\r\n");
  // A fixed time far in the past, since a rewrite within the same time step as the load could
  // leave the stamps equal.
  utimbuf times{1000000000, 1000000000};
  utime(dir.File("doc.tex").c_str(), &times);
  EXPECT_FALSE(VirtualFileMatchesDocument(image.c_str(), dir.File("doc.tex").c_str()));

  // Cut short, or not an image at all.
  std::string bytes = dir.Read(image.substr(dir.path().size() + 1));
  dir.Write("short.img", bytes.substr(0, bytes.size() - 3));
  EXPECT_FALSE(ReadVirtualFileText(dir.File("short.img").c_str(), &lines));
  dir.Write("text.img", std::string(3000, 'a'));
  EXPECT_FALSE(ReadVirtualFileText(dir.File("text.img").c_str(), &lines));
  EXPECT_FALSE(ReadVirtualFileText(dir.File("missing.img").c_str(), &lines));
}

// An image of the layout of 16-bit columns (images/README.md): the pieces
// of its long lines are read joined.
TEST_F(VirtualFileTextTest, AnEarlierImagesLongLinesAreReadJoined) {
  std::string letters, words;
  // The letters run on without a break, so a piece lost or doubled at a join shows as a jump in
  // the alphabet.
  for (int i = 0; i < 300; ++i) letters.push_back(static_cast<char>('a' + i % 26));
  while (words.size() < 600) words += "ab ";
  Strings lines;
  std::string image = std::string(PW_SOURCE_DIR) + "/tests/storage/images/pieces.img";
  ASSERT_TRUE(ReadVirtualFileText(image.c_str(), &lines));
  EXPECT_EQ(lines, (Strings{"first", letters, "SHORT", words, "last"}));
}

}  // namespace
