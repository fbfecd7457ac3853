#include "launcher/restart_args.h"

#include <gtest/gtest.h>

namespace {

TEST(RestartArgs, TheProfileArgumentKeepsItsBlanks) {
  using Args = std::vector<std::string>;
  EXPECT_EQ(SplitRestartArgs("qbrr73 /i/home/u/my docs/pw.ini"),
            (Args{"qbrr73", "/i/home/u/my docs/pw.ini"}));
  EXPECT_EQ(SplitRestartArgs("  qbrr73   a.tex "), (Args{"qbrr73", "a.tex"}));
  EXPECT_EQ(SplitRestartArgs(""), Args{});
}

TEST(RestartArgs, NamesProfile) {
  EXPECT_TRUE(NamesProfile({"a.tex", "/I=x.ini"}));
  EXPECT_TRUE(NamesProfile({"/ix.ini"}));
  EXPECT_FALSE(NamesProfile({"a.tex", "/P", "/"}));
  // After "--" it is a file name.
  EXPECT_FALSE(NamesProfile({"--", "/Ix.ini"}));
}

}  // namespace
