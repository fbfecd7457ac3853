// The delete utility on a fixture tree, run as the editor runs it: the
// pattern list as one argument, from the top of the tree.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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
  ASSERT_EQ(RunSweep(dir.path(), "'*.aux *.log *.gz *.tex' '*.LOG'"), 0);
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

}  // namespace
