/*
 * Checks how MakeFullPath builds an absolute path in the caller's buffer: relative names go after
 * the current folder, and "." parts and doubled slashes drop out.
 */
#include "editor/full_path.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scoped_cwd.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(FullPath, NamesAreMadeAbsoluteWithoutFollowingLinks) {
  TempDir dir;
  ScopedCwd here(dir.path());
  ASSERT_TRUE(here.changed());
  const std::string cwd = dir.path();
  struct Case {
    const char* name;
    std::string full;
  } cases[] = {
      {"a.tex", cwd + "/a.tex"},
      {"./a.tex", cwd + "/a.tex"},
      {"sub//./b.tex", cwd + "/sub/b.tex"},
      {"../x/a.tex", cwd + "/../x/a.tex"},  // ".." may cross a link: kept
      {"/etc//./passwd", "/etc/passwd"},
      {"/", "/"},
  };
  for (const Case& c : cases) {
    char out[4096];
    ASSERT_TRUE(MakeFullPath(c.name, out, sizeof out)) << c.name;
    EXPECT_EQ(out, c.full) << c.name;
  }
  // The name needs 12 bytes and an ending zero, so 8 are too few and the call fails.
  char small[8];
  EXPECT_FALSE(MakeFullPath("/a/long/name", small, sizeof small));
}

}  // namespace
