/*
 * Checks wildcard matching by itself, then runs the find-first and find-next search over a small
 * folder that is built again for each test. The search under test keeps one running state and one
 * result record, so the Find helper steps it with DosFindFirst and DosFindNext and copies each
 * name out before going on. Lists are compared sorted, which leaves the order of entries open;
 * only the dots have a fixed place. The reason for a failed search is read from LastDosError
 * straight after the call.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "core/dos/dos.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/temp_dir.h"

namespace {

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

// The rows fix two DOS habits: "*.*" also matches names without a dot, such as Makefile, and
// "paper.*" matches plain "paper" but not "paperback". Unlike DOS, letters must agree in case. A
// "?" needs exactly one character, so it rejects both "" and "ab".
const WildcardCase kWildcards[] = {
    {"*.*", "paper.tex", true},
    {"*.*", "Makefile", true},
    {"*.*", ".latexmkrc", true},
    {"*", "a.b.c", true},
    {"?", "a", true},
    {"?", "ab", false},
    {"?", "", false},
    {"a*.tex", "a.tex", true},
    {"a*.tex", "abc.tex", true},
    {"a*.tex", "b.tex", false},
    {"a*.tex", "A.tex", false},
    {"*.TEX", "a.tex", false},
    {"*.tex", "a.tex.bak", false},
    {"*.tex", "x.y.tex", true},
    {"paper.*", "paper", true},
    {"paper.*", "paper.tex", true},
    {"paper.*", "paperback", false},
    {"p?per.tex", "paper.tex", true},
    {"p?per.tex", "pper.tex", false},
    {"*a*", "banana", true},
    {"*a*", "bnn", false},
    {"a**b", "ab", true},
    {"*x", "x", true},
    {"a", "a", true},
    {"a", "ab", false},
    {"ab", "a", false},
    {"", "a", false},
};

TEST(DosWildcardTest, DosPatterns) {
  for (const WildcardCase& c : kWildcards) {
    EXPECT_EQ(DosWildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
  }
}

// A folder with files, hidden names, directories, links and a pipe.
class DosFindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These five bytes are the size that the record test expects.
    dir_.Write("a.tex", "hello");
    dir_.Write("abc.tex", "");
    dir_.Write("B.tex", "");
    dir_.Write("notes.txt", "");
    dir_.Write("README", "");
    dir_.Write(".hidden.tex", "");
    // No other step makes the directories sub and .git, so the tests rely on Write creating the
    // parent of a nested name.
    dir_.Write("sub/inner.tex", "");
    dir_.Write(".git/config", "");
    // A relative link target is resolved from the folder that holds the link, so these work
    // whatever the current directory is.
    ASSERT_EQ(symlink("sub", dir_.File("link-dir").c_str()), 0);
    ASSERT_EQ(symlink("a.tex", dir_.File("link-file").c_str()), 0);
    // A link without a target and a pipe are neither file nor directory; no search below may
    // report them, whatever its attributes.
    ASSERT_EQ(symlink("nowhere", dir_.File("dangling").c_str()), 0);
    ASSERT_EQ(mkfifo(dir_.File("fifo").c_str(), 0600), 0);
  }

  // Names found, in the order found.
  std::vector<std::string> Find(const std::string& pattern, uint16_t attributes) {
    std::vector<std::string> names;
    // The name is copied into a string here because the next step reuses the same record.
    for (bool more = DosFindFirst(pattern.c_str(), attributes); more; more = DosFindNext()) {
      names.push_back(DosGetFindData()->name);
    }
    return names;
  }
  // Sorting goes by byte value: the dot comes before capitals and capitals before small letters.
  // Expected lists must be written in that order, as in ".hidden.tex", "B.tex", "a.tex".
  std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir_;
};

using Names = std::vector<std::string>;

// Attributes add to a search and do not narrow it: 0 gives visible files, the directory bit adds
// directories to them, and the hidden bit adds names that begin with a dot. The entries "." and
// ".." need only the directory bit. A link is listed as the kind of thing it points to.
TEST_F(DosFindTest, WhatEachSearchReports) {
  const uint16_t dirs = DOS_ATTR_DIRECTORY, hidden = DOS_ATTR_HIDDEN;
  struct Case {
    const char* pattern;
    uint16_t attributes;
    Names expected;
  } cases[] = {
      {"*.*", 0, {"B.tex", "README", "a.tex", "abc.tex", "link-file", "notes.txt"}},
      {"*", 0, {"B.tex", "README", "a.tex", "abc.tex", "link-file", "notes.txt"}},
      {"*.tex", 0, {"B.tex", "a.tex", "abc.tex"}},
      {"a*.tex", 0, {"a.tex", "abc.tex"}},
      {"?.tex", 0, {"B.tex", "a.tex"}},
      {"*.tex", hidden, {".hidden.tex", "B.tex", "a.tex", "abc.tex"}},
      {"*.*",
       dirs,
       {".", "..", "B.tex", "README", "a.tex", "abc.tex", "link-dir", "link-file", "notes.txt",
        "sub"}},
      {"*.*",
       dirs | hidden,
       {".", "..", ".git", ".hidden.tex", "B.tex", "README", "a.tex", "abc.tex", "link-dir",
        "link-file", "notes.txt", "sub"}},
      {"s*", dirs, {"sub"}},
      {"..", dirs, {".."}},
      {"a.tex", 0, {"a.tex"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pattern << " attributes " << c.attributes);
    EXPECT_EQ(Sorted(Find(dir_.File(c.pattern), c.attributes)), c.expected);
  }
}

// The codes tell the cases apart: 2 when the folder exists but nothing in it fits, 3 when the
// folder part is missing or is a file, and 18 when a search has no further entry.
TEST_F(DosFindTest, NothingFoundAndTheEndOfASearch) {
  EXPECT_FALSE(DosFindFirst(dir_.File("b.tex").c_str(), 0));  // names are case-sensitive
  EXPECT_EQ(LastDosError, 2);
  EXPECT_FALSE(DosFindFirst(dir_.File("sub").c_str(), 0));  // a directory in a file search
  EXPECT_EQ(LastDosError, 2);
  EXPECT_FALSE(DosFindFirst(dir_.File("nodir/*.*").c_str(), DOS_ATTR_DIRECTORY));
  EXPECT_EQ(LastDosError, 3);
  EXPECT_FALSE(DosFindFirst(dir_.File("a.tex/*.*").c_str(), 0));
  EXPECT_EQ(LastDosError, 3);

  // The pattern is an exact name with one match, so the very next step already reaches the end.
  ASSERT_TRUE(DosFindFirst(dir_.File("a.tex").c_str(), 0));
  EXPECT_EQ(LastDosError, 0);
  EXPECT_FALSE(DosFindNext());
  EXPECT_EQ(LastDosError, 18);
  EXPECT_FALSE(DosFindNext());

  // A search ended early finds nothing more.
  ASSERT_TRUE(DosFindFirst(dir_.File("*.*").c_str(), DOS_ATTR_DIRECTORY));
  // Nine of the ten matches are still waiting here, so the failure that follows comes from the
  // close and not from running out.
  DosFindClose();
  EXPECT_FALSE(DosFindNext());
  EXPECT_EQ(LastDosError, 18);
  DosFindClose();  // none open
}

TEST_F(DosFindTest, DotsComeFirstInADirectorySearch) {
  Names names = Find(dir_.File("*.*"), DOS_ATTR_DIRECTORY);
  // Stops the test before the indexing below if fewer than two names came back.
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], ".");
  EXPECT_EQ(names[1], "..");
  // Guards against giving the parent entry a second time among the ordinary entries.
  EXPECT_EQ(std::count(names.begin(), names.end(), ".."), 1);
}

// This searches the real root of the machine, whose contents vary, so it can only require some
// result and no dots.
TEST_F(DosFindTest, TheRootHasNoDots) {
  Names names = Find("/*", DOS_ATTR_DIRECTORY);
  EXPECT_FALSE(names.empty());
  EXPECT_EQ(std::count(names.begin(), names.end(), "."), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), ".."), 0);
}

TEST_F(DosFindTest, TheRecordCarriesAttributesSizeStampAndLinks) {
  struct tm local = {};
  // struct tm counts years from 1900 and months from 0, so month 11 is December, which DosPackDate
  // below takes as 12.
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 21;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 42;
  // A negative value lets mktime work out whether summer time applies on that date.
  local.tm_isdst = -1;
  // The first entry is the access time, left alone; the second sets the modification time, which
  // the record must show as local time.
  struct timespec times[2] = {{0, UTIME_OMIT}, {mktime(&local), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, dir_.File("a.tex").c_str(), times, 0), 0);

  ASSERT_TRUE(DosFindFirst(dir_.File("a.tex").c_str(), 0));
  // The pointer is fetched once and read again after each later search, so the record has to stay
  // at the same address.
  const FindData* found = DosGetFindData();
  EXPECT_EQ(found->attribute, DOS_ATTR_ARCHIVE);
  EXPECT_EQ(found->size, 5u);
  EXPECT_EQ(found->date, DosPackDate(2026, 12, 21));
  // Packed times hold seconds in steps of two; 42 is even and loses nothing.
  EXPECT_EQ(found->time, DosPackTime(9, 5, 42));
  EXPECT_FALSE(DosFindIsLink());

  ASSERT_TRUE(DosFindFirst(dir_.File("link-file").c_str(), 0));
  EXPECT_EQ(found->attribute, DOS_ATTR_ARCHIVE);
  EXPECT_EQ(found->size, 5u);
  EXPECT_TRUE(DosFindIsLink());

  ASSERT_TRUE(DosFindFirst(dir_.File("sub").c_str(), DOS_ATTR_DIRECTORY));
  EXPECT_EQ(found->attribute, DOS_ATTR_DIRECTORY);
  EXPECT_EQ(found->size, 0u);
  EXPECT_FALSE(DosFindIsLink());

  ASSERT_TRUE(DosFindFirst(dir_.File("link-dir").c_str(), DOS_ATTR_DIRECTORY));
  EXPECT_EQ(found->attribute, DOS_ATTR_DIRECTORY);
  EXPECT_TRUE(DosFindIsLink());

  ASSERT_TRUE(DosFindFirst(dir_.File(".git").c_str(), DOS_ATTR_DIRECTORY | DOS_ATTR_HIDDEN));
  EXPECT_EQ(found->attribute, DOS_ATTR_DIRECTORY | DOS_ATTR_HIDDEN);
  // The folder's own entry begins with a dot, yet it must not carry the hidden bit.
  ASSERT_TRUE(DosFindFirst(dir_.File(".").c_str(), DOS_ATTR_DIRECTORY));
  EXPECT_EQ(found->attribute, DOS_ATTR_DIRECTORY);
}

TEST_F(DosFindTest, FullLongNamesAndTheCurrentDirectory) {
  // With its ending the name has 254 bytes, one below the usual Linux limit of 255, so a short
  // name field would cut it.
  std::string longName(250, 'n');
  longName += ".tex";
  dir_.Write(longName, "");
  ScopedCwd cwd(dir_.path());
  ASSERT_TRUE(cwd.changed());
  // notes.txt begins with n too, but its ending keeps it out.
  EXPECT_EQ(Sorted(Find("n*.tex", 0)), Names{longName});
  EXPECT_EQ(Sorted(Find("*.tex", 0)), (Names{"B.tex", "a.tex", "abc.tex", longName}));
}

// The outer search is left open on purpose. If any of its state survived, names from the outer
// folder would mix with the single file in sub.
TEST_F(DosFindTest, ANewSearchReplacesTheRunningOne) {
  ASSERT_TRUE(DosFindFirst(dir_.File("*.*").c_str(), DOS_ATTR_DIRECTORY));
  EXPECT_EQ(Find(dir_.File("sub/*.*"), 0), Names{"inner.tex"});
}

}  // namespace
