// Which file the programs run on: root comments, the marked file, the
// open file whose \input tree holds the current one, and bad root comments.
#include "tex/master_document.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace {

class MasterDocumentTest : public ::testing::Test {
 protected:
  std::string F(const std::string& name) const { return dir.File(name); }
  MasterDocument Find(const std::string& file, std::vector<std::string> open = {},
                      const std::string& marked = "") {
    MasterSources sources;
    for (const std::string& name : open) sources.openFiles.push_back(F(name));
    if (!marked.empty()) sources.marked = F(marked);
    return FindMasterDocument(F(file), sources);
  }
  TempDir dir;
};

TEST_F(MasterDocumentTest, RootCommentNamesTheMasterRelativeToTheFile) {
  dir.Write("main.tex", "\\documentclass{book}\n\\include{chapters/intro}\n");
  const char* const comments[] = {"%! TEX root = ../main.tex\n", "%!TEX root=../main.tex\n",
                                  "  %! TeX root = ../main.tex  \r\n"};
  for (const char* comment : comments) {
    SCOPED_TRACE(comment);
    dir.Write("chapters/intro.tex", std::string("% intro\n") + comment + "text\n");
    MasterDocument m = Find("chapters/intro.tex");
    EXPECT_EQ(m.path, F("main.tex"));
    EXPECT_EQ(m.rule, MasterRule::ROOT_COMMENT);
    EXPECT_EQ(m.problem, "");
  }
}

TEST_F(MasterDocumentTest, RootCommentsAreFollowedAndOnlyTheFirstTwentyLinesCount) {
  dir.Write("book.tex", "x\n");
  dir.Write("part/part.tex", "%! TEX root = ../book.tex\n");
  dir.Write("part/ch/ch.tex", "%! TEX root = ../part.tex\n");
  EXPECT_EQ(Find("part/ch/ch.tex").path, F("book.tex"));

  std::string late;
  for (int i = 0; i < 20; ++i) late += "line\n";
  dir.Write("late.tex", late + "%! TEX root = book.tex\n");
  EXPECT_EQ(Find("late.tex").rule, MasterRule::ITSELF);
}

TEST_F(MasterDocumentTest, ABadRootCommentIsReportedAndTheFileItselfServes) {
  struct Case {
    const char* name;
    const char* comment;
    const char* says;
  };
  dir.Write("folder/x", "");
  dir.Write("b.tex", "%! TEX root = a.tex\n");
  const Case cases[] = {
      {"missing file", "%! TEX root = nowhere.tex\n",
       "'nowhere.tex' named in 'a.tex' does not exist"},
      {"a directory", "%! TEX root = folder\n", "'folder' named in 'a.tex' is a directory"},
      {"the file itself", "%! TEX root = ./a.tex\n", "of 'a.tex' names the file itself"},
      {"a circle", "%! TEX root = b.tex\n", "lead round in a circle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("a.tex", c.comment);
    MasterDocument m = Find("a.tex", {"a.tex", "b.tex"});
    EXPECT_EQ(m.path, F("a.tex"));
    EXPECT_NE(m.problem.find(c.says), std::string::npos) << m.problem;
  }
}

// As TeX reads it, a root named without ".tex" is that name with ".tex";
// a device is named for what it is, and nothing is read from it.
TEST_F(MasterDocumentTest, ARootIsTheFileTexWouldRead) {
  dir.Write("book.tex", "x\n");
  dir.Write("ch/one.tex", "%! TEX root = ../book\n");
  EXPECT_EQ(Find("ch/one.tex").path, F("book.tex"));
  EXPECT_EQ(Find("ch/one.tex").problem, "");
  dir.Write("book", "not the book\n");
  EXPECT_EQ(Find("ch/one.tex").path, F("book.tex"));

  dir.Write("two.tex", "%! TEX root = /dev/zero\n");
  MasterDocument m = Find("two.tex");
  EXPECT_EQ(m.path, F("two.tex"));
  EXPECT_EQ(m.problem, "TeX root '/dev/zero' named in 'two.tex' is not a regular file");
}

TEST_F(MasterDocumentTest, TheMarkedOpenFileComesAfterTheRootComment) {
  dir.Write("main.tex", "");
  dir.Write("other.tex", "");
  dir.Write("notes.tex", "plain\n");
  EXPECT_EQ(Find("notes.tex", {"notes.tex", "other.tex"}, "other.tex").path, F("other.tex"));
  EXPECT_EQ(Find("notes.tex", {"notes.tex", "other.tex"}, "other.tex").rule, MasterRule::MARKED);
  // A marked file that is no longer open marks nothing.
  EXPECT_EQ(Find("notes.tex", {"notes.tex"}, "other.tex").path, F("notes.tex"));
  dir.Write("notes.tex", "%! TEX root = main.tex\n");
  EXPECT_EQ(Find("notes.tex", {"notes.tex", "other.tex"}, "other.tex").path, F("main.tex"));
}

TEST_F(MasterDocumentTest, AnOpenFileWhoseInputTreeHoldsTheFileIsItsMaster) {
  dir.Write("thesis.tex",
            "\\documentclass{book}\n"
            "% \\input{chapters/old}\n"
            "\\include{chapters/one}\n");
  dir.Write("chapters/one.tex", "\\input{chapters/sections/a.tex}\n");
  dir.Write("chapters/sections/a.tex", "text\n");
  dir.Write("chapters/old.tex", "text\n");
  dir.Write("unrelated.tex", "\\input{x}\n");
  // One level, through a chain (the chapter open too: the outermost wins),
  // and a file named only in a comment.
  EXPECT_EQ(Find("chapters/one.tex", {"unrelated.tex", "thesis.tex"}).path, F("thesis.tex"));
  MasterDocument m = Find("chapters/sections/a.tex", {"chapters/one.tex", "thesis.tex"});
  EXPECT_EQ(m.path, F("thesis.tex"));
  EXPECT_EQ(m.rule, MasterRule::INCLUDED);
  EXPECT_EQ(Find("chapters/old.tex", {"thesis.tex"}).rule, MasterRule::ITSELF);
  // Not open: nothing to find it by.
  EXPECT_EQ(Find("chapters/one.tex", {"chapters/one.tex"}).path, F("chapters/one.tex"));
}

TEST_F(MasterDocumentTest, InputsThatIncludeEachOtherDoNotHang) {
  dir.Write("a.tex", "\\input{b}\n");
  dir.Write("b.tex", "\\input{a}\n");
  dir.Write("c.tex", "text\n");
  EXPECT_EQ(Find("c.tex", {"a.tex", "b.tex"}).path, F("c.tex"));
  // Both hold each other: one of them is taken.
  std::string path = Find("a.tex", {"a.tex", "b.tex"}).path;
  EXPECT_EQ(path, F("b.tex"));
}

}  // namespace
