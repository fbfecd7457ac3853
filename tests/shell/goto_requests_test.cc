/*
 * Sends requests naming a file, a line and a column to GoToPlace and checks where the cursor
 * lands. SetUp loads a.tex and enters it as slot 0, so requests for it concern the file already
 * open. Requests count from one and View from zero, and a request that cannot be met leaves a
 * message on the screen.
 */
#include "shell/goto_requests.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "core/varstore.h"
#include "editor/file_slots.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/load_file.h"
#include "storage/memory/arena.h"
#include "tests/support/file_fixture.h"
#include "tests/support/ui_screen.h"

namespace {

class GotoRequestsTest : public FileFixture {
 protected:
  void SetUp() override {
    FileFixture::SetUp();
    // Line 2 of the file is longer than 249 characters: still one line.
    std::string text = "one\n" + std::string(300, 'x') + "\nthree\nfour\n";
    ASSERT_EQ(Load("a.tex", text), LOAD_DONE);
    VarSetString(kVarSlotPath, dir.File("a.tex").c_str());
  }
  bool Shows(const std::string& text) const {
    for (int y = 0; y < ui.console.Rows(); ++y) {
      if (ui.console.Text(y).find(text) != std::string::npos) return true;
    }
    return false;
  }
  UiScreen ui;
};

TEST_F(GotoRequestsTest, TheLineAsTheFileCountsItAndTheColumnFromOne) {
  GoToPlace(GotoRequest{dir.File("a.tex"), 3, 2});
  EXPECT_EQ(View.cursorLine, 2u) << "the file's third line";
  // Column 2 becomes 1. The next request gives column 0, which must stay 0 and not wrap below it.
  EXPECT_EQ(View.cursorColumn, 1u);
  // A line past the end is the last line.
  GoToPlace(GotoRequest{dir.File("a.tex"), 99, 0});
  EXPECT_EQ(View.cursorLine, Arena.lastLine);
  EXPECT_EQ(View.cursorColumn, 0u);
}

TEST_F(GotoRequestsTest, AMissingFileOrAFolderChangesNothingButTheMessage) {
  // Puts the cursor on index 1 first, so that a failed request which reset it to 0 would be
  // noticed.
  GoToPlace(GotoRequest{dir.File("a.tex"), 2, 0});
  mkdir(dir.File("chapters").c_str(), 0700);
  GoToPlace(GotoRequest{dir.File("chapters"), 1, 0});
  EXPECT_TRUE(Shows("is not a file")) << ui.console.Text(24);
  GoToPlace(GotoRequest{dir.File("gone.tex"), 1, 0});
  EXPECT_TRUE(Shows("does not exist")) << ui.console.Text(24);
  EXPECT_EQ(View.cursorLine, 1u);
  EXPECT_EQ(currentSlot, 0u);
}

}  // namespace
