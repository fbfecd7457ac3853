// The folders TeX ran in: each once, in order, and a profile's list taken
// only as far as it holds whole absolute names.
#include "shell/tex_folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/varstore.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(TexFoldersTest, KeepsEachFolderOnceAndForgets) {
  VarClear();
  TempDir a, b;
  {
    ScopedCwd in(a.path());
    RecordTexFolder();
    RecordTexFolder();
  }
  {
    ScopedCwd in(b.path());
    RecordTexFolder();
  }
  EXPECT_EQ(TexFolders(), (std::vector<std::string>{a.path(), b.path()}));
  ForgetTexFolders();
  EXPECT_TRUE(TexFolders().empty());
}

TEST(TexFoldersTest, AProfilesListYieldsOnlyWholeAbsoluteNames) {
  const char list[] = "/doc\0relative\0/cut";  // the last name lacks its 0
  VarSet(kVarTexFolders, list, sizeof list - 1);
  EXPECT_EQ(TexFolders(), std::vector<std::string>{"/doc"});
  VarClear();
}

}  // namespace
