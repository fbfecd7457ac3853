/*
 * Checks reading, changing and making directories against a real temporary folder. The fixture
 * moves the process into that folder, and Here reads the current directory back for comparison
 * with the resolved path. The current directory belongs to the whole process, so each step starts
 * from where the last one ended.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "core/dos/dos.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/temp_dir.h"

namespace {

class DosDirTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(cwd_.changed()); }
  std::string Here() {
    char buffer[kDosPathMax];
    return DosGetCwd(buffer, sizeof buffer) ? buffer : "<failed>";
  }

  // Must stay the first member: cwd_ and real_ are initialised from its path, and destruction in
  // reverse order ends cwd_ before the folder.
  TempDir dir_;
  ScopedCwd cwd_{dir_.path()};
  // The temporary folder as the system spells it (TMPDIR may hold a link).
  std::string real_ = [this] {
    char resolved[PATH_MAX];
    return std::string(realpath(dir_.path().c_str(), resolved) ? resolved : "");
  }();
};

TEST_F(DosDirTest, CurrentDirectoryIsAbsoluteWithoutTrailingSlash) {
  EXPECT_EQ(Here(), real_);
  ASSERT_EQ(chdir("/"), 0);
  EXPECT_EQ(Here(), "/");
  char small[4] = "xyz";
  EXPECT_FALSE(DosGetCwd(small, 0));
  // The root path fits into four bytes, so the test returns to the longer path to provoke the
  // failure, which must also empty the buffer.
  ASSERT_EQ(chdir(real_.c_str()), 0);
  EXPECT_FALSE(DosGetCwd(small, sizeof small));
  EXPECT_STREQ(small, "");
  EXPECT_NE(LastDosError, 0);
}

TEST_F(DosDirTest, ChangeDirRemovesTrailingSlashesInTheCallersString) {
  ASSERT_TRUE(DosMakeDir("sub"));
  ASSERT_TRUE(DosMakeDir("sub/deeper"));
  // The cases build on each other: "deeper//" resolves only because "sub/" was entered before it.
  struct Case {
    std::string given;
    const char* afterwards;  // the string after the call, null: not checked
    std::string now;
  } cases[] = {
      {"sub/", "sub", real_ + "/sub"},
      {"deeper//", "deeper", real_ + "/sub/deeper"},
      {"../..", "../..", real_},
      {real_ + "/sub/", nullptr, real_ + "/sub"},
      {"/", "/", "/"},
      {"///", "/", "/"},
  };
  for (const Case& c : cases) {
    // A copy, because the call shortens the string it is given.
    std::string path = c.given;
    SCOPED_TRACE(path);
    EXPECT_TRUE(DosChangeDir(path.data()));
    EXPECT_EQ(LastDosError, 0);
    if (c.afterwards) {
      EXPECT_STREQ(path.c_str(), c.afterwards);
    }
    EXPECT_EQ(Here(), c.now);
  }
}

TEST_F(DosDirTest, ChangeDirFailures) {
  dir_.Write("file", "");
  std::string real = real_;
  // A missing name, a plain file and an empty string all give code 3, and the process stays where
  // it was.
  for (const char* bad : {"missing", "missing/deeper/", "file", ""}) {
    SCOPED_TRACE(bad);
    std::string path = bad;
    EXPECT_FALSE(DosChangeDir(path.data()));
    EXPECT_EQ(LastDosError, 3);
    EXPECT_EQ(Here(), real);
  }
  // No drive letters: "C:" is a relative name like any other.
  std::string drive = "C:";
  EXPECT_FALSE(DosChangeDir(drive.data()));
  EXPECT_EQ(LastDosError, 3);
  ASSERT_TRUE(DosMakeDir("C:"));
  EXPECT_TRUE(DosChangeDir(drive.data()));
  EXPECT_EQ(Here(), real + "/C:");
}

TEST_F(DosDirTest, MakeDirErrors) {
  EXPECT_TRUE(DosMakeDir("new"));
  EXPECT_FALSE(DosMakeDir("new"));
  EXPECT_EQ(LastDosError, 80);
  EXPECT_FALSE(DosMakeDir("missing/new"));
  EXPECT_EQ(LastDosError, 3);
}

}  // namespace
