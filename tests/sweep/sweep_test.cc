// The delete utility on fixture trees: run as the editor runs it (the
// pattern list as one argument, then the folders where TeX ran), and its
// walk called directly while a folder is swapped for a link under it.
#include "sweep/sweep.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/temp_dir.h"

namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

int RunSweep(const std::string& directory, const std::string& arguments) {
  std::string command = "cd '" + directory + "' && " PW_HOME_DIR "/sweep " + arguments;
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SweepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name :
         {"paper.tex", "paper.aux", "paper.log", "paper.synctex.gz", "stray.log", "x.aux/inner.tex",
          "x.aux/inner.log", "sub/deep/b.tex", "sub/deep/b.log", "sub/.notes.tex", "sub/.notes.log",
          ".git/paper.tex", ".git/paper.log", "Paper.LOG"}) {
      dir.Write(name, "x\n");
    }
    // A link back to the top: a walk that followed it would never end.
    ASSERT_EQ(symlink(dir.path().c_str(), dir.File("sub/loop").c_str()), 0);
  }
  TempDir dir;
};

TEST_F(SweepTest, DeletesAuxiliaryFilesBesideTheirDocumentsOnly) {
  ASSERT_EQ(RunSweep(dir.path(), "'*.aux *.log *.gz *.tex *.LOG'"), 0);
  struct {
    const char* name;
    bool kept;
  } expected[] = {
      {"paper.tex", true},                                     // a document is never deleted
      {"paper.aux", false},                                    // beside paper.tex
      {"paper.log", false},      {"paper.synctex.gz", false},  // its base ends at the first dot
      {"stray.log", true},                                     // no stray.tex: not TeX's
      {"Paper.LOG", true},  // names compare exactly: no Paper.tex
      {"x.aux", true},      // a directory matching *.aux is entered...
      {"x.aux/inner.tex", true}, {"x.aux/inner.log", false},  // ...and swept
      {"sub/deep/b.log", false}, {"sub/deep/b.tex", true},
      {"sub/.notes.log", true},  // hidden files stay
      {".git/paper.log", true},  // hidden directories are not entered
      {"sub/loop", true},
  };
  for (const auto& e : expected) EXPECT_EQ(Exists(dir.File(e.name)), e.kept) << e.name;
}

TEST_F(SweepTest, WithoutPatternsNothingIsDeleted) {
  ASSERT_EQ(RunSweep(dir.path(), ""), 0);
  EXPECT_TRUE(Exists(dir.File("paper.log")));
  EXPECT_TRUE(Exists(dir.File("sub/deep/b.log")));
}

// Started from the home folder, only the folders named (where TeX ran) and
// what lies below them are swept; a missing folder is passed over.
TEST_F(SweepTest, SweepsOnlyBelowTheNamedFolders) {
  dir.Write("old/thesis.tex", "x\n");
  dir.Write("old/thesis.log", "x\n");
  ASSERT_EQ(RunSweep(dir.path(), "'*.log' '" + dir.File("sub") + "' '" + dir.File("gone") + "' x.aux"),
            0);
  EXPECT_FALSE(Exists(dir.File("sub/deep/b.log")));
  EXPECT_FALSE(Exists(dir.File("x.aux/inner.log"))) << "a relative folder is taken from here";
  EXPECT_TRUE(Exists(dir.File("paper.log"))) << "the folder above was not named";
  EXPECT_TRUE(Exists(dir.File("old/thesis.log")));
}

// A tree elsewhere that a followed link would reach.
class SweepRaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    outside.Write("paper.tex", "x\n");
    outside.Write("paper.log", "x\n");
    outside.Write("deep/paper.tex", "x\n");
    outside.Write("deep/paper.log", "x\n");
    tree.Write("sub/paper.tex", "x\n");
    ASSERT_EQ(symlink(outside.File("deep").c_str(), tree.File("alt").c_str()), 0);
  }
  bool OutsideKept() const {
    return Exists(outside.File("paper.log")) && Exists(outside.File("deep/paper.log"));
  }
  TempDir outside, tree;
};

const TempDir* racedTree = nullptr;

// Renames exchange the folder and the link at once, as a hostile program
// would between the listing and the opening.
bool SwapSubAndAlt(const TempDir& tree) {
  return renameat2(AT_FDCWD, tree.File("sub").c_str(), AT_FDCWD, tree.File("alt").c_str(),
                   RENAME_EXCHANGE) == 0;
}

TEST_F(SweepRaceTest, AFolderSwappedForALinkBeforeItIsEnteredIsPassedOver) {
  racedTree = &tree;
  static bool swapped = false;
  SweepSetEnterHook([](const char* name) {
    if (std::string(name) == "sub") swapped = SwapSubAndAlt(*racedTree);
  });
  char pattern[] = "*.log";
  char* patterns[] = {pattern};
  EXPECT_EQ(Sweep(patterns, 1, tree.path().c_str()), 0);
  SweepSetEnterHook(nullptr);
  ASSERT_TRUE(swapped);
  // "sub" was a link when it was opened; "alt" was a link when listed.
  EXPECT_TRUE(OutsideKept());
  EXPECT_TRUE(Exists(tree.File("alt/paper.tex")));
}

// The same race without the seam: the real program swept again and again
// while another thread swaps the folder and the link.
TEST_F(SweepRaceTest, RacingSweepsNeverReachAnotherTree) {
  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    while (!stop) SwapSubAndAlt(tree);
  });
  int runs = 0;
  for (; runs < 150 && OutsideKept(); ++runs) {
    tree.Write("sub/paper.log", "x\n");
    if (RunSweep(tree.path(), "'*.log'") != 0) break;
  }
  stop = true;
  swapper.join();
  EXPECT_EQ(runs, 150);
  EXPECT_TRUE(OutsideKept());
}

}  // namespace
