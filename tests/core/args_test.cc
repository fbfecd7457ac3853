/*
 * Runs argument lists through ParseArguments and checks the StartupArgs it fills and the messages
 * it prints. Options set fields, while file names become pending entries with a line number beside
 * them. The restart marker is provisional: parsing sets restart, and SettleRestart, called
 * afterwards, decides whether the word was a marker or a file name. The names point into static
 * storage inside Parse, so a result's names hold just until the next call.
 */
#include "core/args.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parsed {
  StartupArgs args;
  std::string output;
};

Parsed Parse(std::vector<std::string> words, const char* home = "/opt/pw/") {
  static std::vector<std::string> storage;  // pending names point into argv
  storage = std::move(words);
  // The program's name goes in before the pointers are taken, because inserting moves the strings
  // and would leave earlier pointers wrong.
  storage.insert(storage.begin(), "pw.ovl");
  std::vector<char*> argv;
  for (std::string& w : storage) argv.push_back(w.data());
  Parsed parsed;
  testing::internal::CaptureStdout();
  ParseArguments(static_cast<int>(argv.size()), argv.data(), home, parsed.args);
  parsed.output = testing::internal::GetCapturedStdout();
  return parsed;
}

TEST(Arguments, SwitchesMarkerAndBlock) {
  Parsed p = Parse({"qbrr73", "/p", "/F", "/c", "/pw=:=7"});
  EXPECT_TRUE(p.args.restart);
  EXPECT_TRUE(p.args.defaultPalette);
  EXPECT_TRUE(p.args.keepMode);
  EXPECT_TRUE(p.args.writeProfile);
  // The run of "=" and ":" after the option's letters is skipped, so "/pw=:=7" leaves "7".
  EXPECT_STREQ(p.args.block, "7");
  EXPECT_EQ(p.output, "");
  // The marker is exact and case-sensitive: anything else is a file name.
  p = Parse({"QBRR73", "qbrr73x"});
  EXPECT_FALSE(p.args.restart);
  EXPECT_EQ(p.args.pendingCount, 2);
}

TEST(Arguments, TheMarkerCountsOnlyWhenTheLauncherRestarts) {
  // A first start: a file called like the marker is a file.
  Parsed p = Parse({"a.tex", "qbrr73", "b.tex"});
  SettleRestart(p.args, false);
  EXPECT_FALSE(p.args.restart);
  ASSERT_EQ(p.args.pendingCount, 3);
  EXPECT_STREQ(p.args.pending[1], "qbrr73");
  // A restart: the marker leaves the names.
  p = Parse({"a.tex", "qbrr73", "b.tex"});
  SettleRestart(p.args, true);
  EXPECT_TRUE(p.args.restart);
  // The names close up over the marker: "b.tex" moves from index 2 to 1.
  ASSERT_EQ(p.args.pendingCount, 2);
  EXPECT_STREQ(p.args.pending[0], "a.tex");
  EXPECT_STREQ(p.args.pending[1], "b.tex");
}

TEST(Arguments, ProfileOption) {
  struct Case {
    std::vector<std::string> words;
    const char* path;
    bool named;
    const char* output;
  };
  std::string longName(300, 'x');
  // A name without a slash is put after the home directory; one with a slash is used as given. A
  // name too long falls back to pw.ini there and still counts as named, and of two options the
  // first wins. With no option the path is just the home directory.
  const Case cases[] = {
      {{"/I=my.ini"}, "/opt/pw/my.ini", true, ""},
      {{"/i:/home/u/p.ini"}, "/home/u/p.ini", true, ""},
      {{"/I::=sub/p.ini"}, "sub/p.ini", true, ""},
      {{"/I" + longName},
       "/opt/pw/pw.ini",
       true,
       "Penwright Error 0x1005: Illegal name for initialization file: '"},
      {{"/I/a.ini", "/Ib.ini"},
       "/a.ini",
       true,
       "Penwright Error 0x1006: Already has initialization file.\n"},
      {{}, "/opt/pw/", false, ""},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.words);
    EXPECT_STREQ(p.args.profilePath, c.path) << c.words.size();
    EXPECT_EQ(p.args.profileNamed, c.named);
    // Compares a prefix, as the table gives the long name's message just up to the opening quote.
    EXPECT_EQ(p.output.substr(0, std::string(c.output).size()), c.output);
  }
}

TEST(Arguments, UnknownOptionsAreReportedAndIgnored) {
  Parsed p = Parse({"/x", "a.tex", "/"});
  EXPECT_EQ(p.output,
            "Penwright Error 0x100a: Ignoring illegal option or parameter: '/x'\n"
            "Penwright Error 0x100a: Ignoring illegal option or parameter: '/'\n");
  ASSERT_EQ(p.args.pendingCount, 1);
  EXPECT_STREQ(p.args.pending[0], "a.tex");
}

TEST(Arguments, AbsolutePathsAreFileNamesNotOptions) {
  // "/tmp" exists on every machine the tests run on; "/Ix.ini" names no
  // folder of the root and stays the profile option.
  Parsed p = Parse({"/tmp/paper.tex", "/tmp", "/Ix.ini", "/P", "//x.tex", "/pw=3"});
  ASSERT_EQ(p.args.pendingCount, 3);
  EXPECT_STREQ(p.args.pending[0], "/tmp/paper.tex");
  EXPECT_STREQ(p.args.pending[1], "/tmp");
  EXPECT_STREQ(p.args.pending[2], "//x.tex");
  EXPECT_STREQ(p.args.profilePath, "/opt/pw/x.ini");
  EXPECT_TRUE(p.args.defaultPalette);
  EXPECT_STREQ(p.args.block, "3");
  EXPECT_EQ(p.output, "");
}

TEST(Arguments, LineNumbersGoWithTheNextName) {
  // A line number is used up by the next name, so b.tex gets -1, meaning none. +0 is held at 0,
  // since taking one away would give that same -1. The last number has no name after it and goes
  // to shownLine.
  Parsed p = Parse({"+12", "a.tex", "b.tex", "+0", "c.tex", "+1", "+7", "d.tex", "+99999999999"});
  ASSERT_EQ(p.args.pendingCount, 4);
  EXPECT_STREQ(p.args.pending[0], "a.tex");
  EXPECT_EQ(p.args.pendingLine[0], 11);  // shown lines count from 1
  EXPECT_EQ(p.args.pendingLine[1], -1);
  EXPECT_EQ(p.args.pendingLine[2], 0);
  EXPECT_EQ(p.args.pendingLine[3], 6) << "the last +LINE before a name counts";
  EXPECT_EQ(p.args.shownLine, INT32_MAX - 1) << "a number beyond every file is capped";
  EXPECT_EQ(p.output, "");
  // The marker leaving the names keeps each name's line with it.
  p = Parse({"qbrr73", "+4", "e.tex"});
  SettleRestart(p.args, true);
  ASSERT_EQ(p.args.pendingCount, 1);
  EXPECT_EQ(p.args.pendingLine[0], 3);
  EXPECT_EQ(p.args.shownLine, -1);
}

TEST(Arguments, DoubleDashEndsTheOptions) {
  Parsed p = Parse({"-x", "/P", "--", "-y.tex", "+3", "/C", "--", "qbrr73"});
  EXPECT_EQ(p.output, "Penwright Error 0x100a: Ignoring illegal option or parameter: '-x'\n");
  EXPECT_TRUE(p.args.defaultPalette);
  EXPECT_FALSE(p.args.writeProfile);
  EXPECT_FALSE(p.args.restart);
  // The first "--" is dropped and the second is a name; "+3" after it is a name too and sets no
  // line.
  ASSERT_EQ(p.args.pendingCount, 5);
  const char* names[] = {"-y.tex", "+3", "/C", "--", "qbrr73"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(p.args.pending[i], names[i]);
    EXPECT_EQ(p.args.pendingLine[i], -1);
  }
}

TEST(Arguments, NamesPastTheTwentiethAreKeptApart) {
  std::vector<std::string> names;
  for (int i = 1; i <= 22; ++i) names.push_back("f" + std::to_string(i) + ".tex");
  Parsed p = Parse(names);
  ASSERT_EQ(p.args.pendingCount, 20);
  EXPECT_STREQ(p.args.pending[0], "f1.tex");
  EXPECT_STREQ(p.args.pending[19], "f20.tex");
  ASSERT_EQ(p.args.extraCount, 2);
  EXPECT_STREQ(p.args.extra[0], "f21.tex");
  EXPECT_STREQ(p.args.extra[1], "f22.tex");
  EXPECT_EQ(p.output, "");
}

}  // namespace
