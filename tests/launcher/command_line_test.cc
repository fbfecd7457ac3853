#include "launcher/command_line.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

TEST(LaunchArguments, WhatReachesTheEditor) {
  struct Case {
    Args words;
    Args editor;
  };
  const Case cases[] = {
      {{"+12", "paper.tex"}, {"+12", "paper.tex"}},
      {{"paper.tex", "+3"}, {"paper.tex", "+3"}},
      {{"/P", "/I=my.ini", "/home/u/a.tex", "-"}, {"/P", "/I=my.ini", "/home/u/a.tex", "-"}},
      // After "--" nothing is an option: not '-', '+' nor pw's own.
      {{"--", "-x.tex", "+5", "--help", "--"}, {"--", "-x.tex", "+5", "--help", "--"}},
      {{"a.tex", "--", "-b.tex"}, {"a.tex", "--", "-b.tex"}},
  };
  for (const Case& c : cases) {
    LaunchRequest r = ParseLaunchArguments(c.words);
    EXPECT_EQ(r.action, LaunchAction::RUN) << c.words[0];
    EXPECT_EQ(r.editorArgs, c.editor) << c.words[0];
  }
}

TEST(LaunchArguments, OwnOptionsAndMistakes) {
  struct Case {
    Args words;
    LaunchAction action;
    const char* problem;
  };
  const Case cases[] = {
      {{"--help"}, LaunchAction::HELP, ""},
      {{"a.tex", "-h"}, LaunchAction::HELP, ""},
      {{"--version"}, LaunchAction::VERSION, ""},
      {{"-x"}, LaunchAction::USAGE_ERROR, "unknown option '-x'"},
      {{"a.tex", "--foo"}, LaunchAction::USAGE_ERROR, "unknown option '--foo'"},
      {{"--help=yes"}, LaunchAction::USAGE_ERROR, "option '--help' takes no value"},
      {{"-x.tex"}, LaunchAction::USAGE_ERROR, "unknown option '-x.tex'"},
      {{"+"}, LaunchAction::USAGE_ERROR, "'+' is not a line number (+LINE)"},
      {{"+12a", "a.tex"}, LaunchAction::USAGE_ERROR, "'+12a' is not a line number (+LINE)"},
      // A mistake after --help still counts: nothing runs half-understood.
      {{"--help", "--bogus"}, LaunchAction::USAGE_ERROR, "unknown option '--bogus'"},
  };
  for (const Case& c : cases) {
    LaunchRequest r = ParseLaunchArguments(c.words);
    EXPECT_EQ(r.action, c.action) << c.words.back();
    EXPECT_EQ(r.problem, c.problem) << c.words.back();
  }
}

}  // namespace
