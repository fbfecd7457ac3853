// The check before a program runs on the current file: the questions, the
// answers and where the current directory ends up.
#include "shell/project_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "core/console/bios_keys.h"
#include "core/varstore.h"
#include "storage/buffer.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/shell_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/msgbox.h"

namespace {


// Returns an empty string if getcwd fails, so a comparison with a real path then fails instead of
// reading an unset buffer.
std::string Cwd() {
  char here[PATH_MAX];
  return getcwd(here, sizeof here) ? here : "";
}

// Slot 0 names doc/paper.tex in a fresh temporary directory. A test enters a directory with
// ScopedCwd, queues its replies with Answer, calls the check, and then reads the questions from
// boxes.
class ProjectDirectoryTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    dir.Write("doc/paper.tex", "x\n");
    // The path below is stored for slot 0, so slot 0 must be the current one when the check is
    // called without a file name.
    currentSlot = 0;
    VarSetString(kVarSlotPath, dir.File("doc/paper.tex").c_str());
  }
  // Answers each box in turn with its keys and records its text.
  void Answer(const std::vector<std::vector<KeyCode>>& answers) {
    for (const auto& keys : answers) {
      // The capture is queued ahead of the box's keys, because the first key may close the box and
      // take its text off the screen.
      console.Then([this] {
        std::string screen;
        for (int y = 0; y < console.Rows(); ++y) screen += console.Text(y) + "\n";
        boxes.push_back(screen);
      });
      for (KeyCode key : keys) console.Key(key);
    }
  }
  // A box that never appeared counts as not asked, rather than being read past the end of the
  // vector.
  bool Asked(size_t box, const std::string& text) const {
    return box < boxes.size() && boxes[box].find(text) != std::string::npos;
  }

  TempDir dir;
  std::vector<std::string> boxes;
};

TEST_F(ProjectDirectoryTest, TheFilesOwnDirectoryGoesOnWithoutAQuestion) {
  ScopedCwd here(dir.File("doc"));
  EXPECT_EQ(CheckProjectDirectory(false), 1);
  EXPECT_TRUE(boxes.empty());
}

// The master document's folder is the project's; a link to it, or a name
// with "..", is the same folder and asks nothing.
TEST_F(ProjectDirectoryTest, TheGivenFilesFolderCountsHoweverItIsNamed) {
  dir.Write("doc/chapters/intro.tex", "x\n");
  ASSERT_EQ(symlink(dir.File("doc").c_str(), dir.File("link").c_str()), 0);
  ScopedCwd here(dir.File("link"));
  EXPECT_EQ(CheckProjectDirectory(false, dir.File("doc/chapters/../paper.tex").c_str()), 1);
  EXPECT_EQ(CheckProjectDirectory(false, dir.File("doc/paper.tex").c_str()), 1);
  EXPECT_TRUE(boxes.empty());
  // intro.tex lies in doc/chapters while the current directory is doc, so this call does ask; Esc
  // makes it return -1.
  Answer({{KEY_ESC}});
  EXPECT_EQ(CheckProjectDirectory(false, dir.File("doc/chapters/intro.tex").c_str()), -1);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(ProjectDirectoryTest, AnotherDirectoryAsksAndTheAnswerDecides) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    int result;
    // An empty string stands for dir itself.
    const char* endsIn;  // the current directory afterwards, under dir
    size_t questions;
  };
  const Case cases[] = {
      {"Yes changes into it", {KEY_RETURN}, 1, "doc", 1},
      {"No runs where we are", {KEY_TAB, KEY_RETURN}, 1, "", 1},
      {"Cancel stops", {KEY_ESC}, -1, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The captures pile up across rounds, and both the count and Asked(0) below refer to this
    // round alone.
    boxes.clear();
    // Entered anew in each round, since the Yes case moves the process into doc.
    ScopedCwd here(dir.path());
    Answer({c.keys});
    EXPECT_EQ(CheckProjectDirectory(false), c.result);
    ASSERT_EQ(boxes.size(), c.questions);
    EXPECT_TRUE(Asked(0, "Current directory is not the project directory"));
    EXPECT_EQ(Cwd(), *c.endsIn ? dir.File(c.endsIn) : dir.path());
  }
}

TEST_F(ProjectDirectoryTest, ADirectoryThatCannotBeEnteredAsksWhetherToGoOn) {
  // The folder gone is never created, so answering Yes leads to a failed change of directory and a
  // second box.
  VarSetString(kVarSlotPath, dir.File("gone/paper.tex").c_str());
  for (KeyCode second : {KeyCode(KEY_RETURN), KeyCode(KEY_ESC)}) {
    boxes.clear();
    ScopedCwd here(dir.path());
    // The first Return accepts the change; the second key answers the failure box, where Return
    // goes on with 1 and Esc stops with -1.
    Answer({{KEY_RETURN}, {second}});
    EXPECT_EQ(CheckProjectDirectory(false), second == KEY_RETURN ? 1 : -1);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(Asked(1, "Could not set the current directory to"));
    EXPECT_TRUE(Asked(1, "gone/"));
    // Whichever way the second box is answered, the failed change leaves the process where it was.
    EXPECT_EQ(Cwd(), dir.path());
  }
}

TEST_F(ProjectDirectoryTest, APseudoFileIsRefusedUnlessAllowed) {
  // Standing in the file's own directory rules out the directory question, so a box here can only
  // concern the pseudo file.
  ScopedCwd here(dir.File("doc"));
  BufferFlags |= BUF_PSEUDO_FILE;
  Answer({{KEY_RETURN}});
  // A refusal returns 0, distinct from the -1 of a cancelled question.
  EXPECT_EQ(CheckProjectDirectory(false), 0);
  EXPECT_TRUE(Asked(0, "Pseudo files may not be handled"));
  boxes.clear();
  EXPECT_EQ(CheckProjectDirectory(true), 1);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
