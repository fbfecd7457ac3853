// The requester's pieces: cutting paths, the list lines, the order of the
// entries and reading a directory.
#include "filereq/dir_list.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "config/split_path.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/temp_dir.h"

namespace {

using Strings = std::vector<std::string>;

// The directory runs through the last slash and keeps it; the extension follows the last dot of
// the remaining name, and that dot is dropped. So "archive.tar.gz" gives "archive.tar" and "gz",
// while the dot in "dir.d/" does not count. A dot that starts the name begins no extension, and
// "paper." yields the same parts as a plain "paper" would.
TEST(SplitPathTest, CutsDirectoryNameAndExtension) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
  };
  const Case cases[] = {
      {"/tex/paper.tex", "/tex/", "paper", "tex"},
      {"paper.tex", "", "paper", "tex"},
      {"/tex/", "/tex/", "", ""},
      {"/", "/", "", ""},
      {"archive.tar.gz", "", "archive.tar", "gz"},
      {"paper.", "", "paper", ""},
      {"/home/u/.latexmkrc", "/home/u/", ".latexmkrc", ""},
      {"../..", "../", "..", ""},
      {"dir.d/Makefile", "dir.d/", "Makefile", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    std::string dir, name, ext;
    SplitPath(c.path, &dir, &name, &ext);
    EXPECT_EQ(dir, c.dir) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
    EXPECT_EQ(ext, c.ext) << c.path;
  }
  std::string name;
  SplitPath("/a/b.c", nullptr, &name, nullptr);  // outputs may be left out
  EXPECT_EQ(name, "b");
}

// 22.12.2026 14:05 in DOS packing.
constexpr uint16_t kDate = (2026 - 1980) << 9 | 12 << 5 | 22;
// The low five bits count steps of two seconds, so 7 stands for 14 seconds, which the list line
// does not show.
constexpr uint16_t kTime = 14 << 11 | 5 << 5 | 7;

std::string Line(const std::string& name, uint16_t kind, uint32_t size = 0) {
  DirEntry entry{name, {}, size, kind, 0};
  FormatEntry(entry, kDate, kTime);
  return entry.display;
}

// A file's line: the name, the size ending in column 21, the stamp from 24.
std::string FileLine(const std::string& name, const std::string& size) {
  std::string line = name;
  // Padding to 22 less the digits right-aligns the size: "1234" takes columns 18 to 21. Two blanks
  // and the 16 characters of the stamp then make 40.
  line.resize(22 - size.size(), ' ');
  return line + size + "  22.12.2026 14:05";
}

// A directory's or root's line: the name, the word from column 14.
std::string DirLine(const std::string& name, const std::string& word) {
  std::string line = name;
  line.resize(14, ' ');
  line += word;
  line.resize(40, ' ');
  return line;
}

TEST(DirListTest, ListLinesKeepTheirColumns) {
  struct Case {
    std::string name;
    uint16_t kind;
    uint32_t size;
    std::string line;
  };
  // The two big.pdf rows show when the padded form gives way. "big     .pdf" fills columns 0 to
  // 11; nine digits start in column 13 and leave a blank between, but ten start in column 12 and
  // would touch it, so the name is then written unpadded.
  const Case cases[] = {
      {"paper.tex", ENTRY_FILE, 1234, FileLine("paper   .tex", "1234")},
      {"Makefile", ENTRY_FILE, 7, FileLine("Makefile", "7")},
      {"chapter1.tex", ENTRY_FILE, 99, FileLine("chapter1.tex", "99")},
      // Longer than the 8.3 form: from column 0, cut with a marker (keeping
      // a short extension) when it would reach the size.
      {"introduction.tex", ENTRY_FILE, 0, FileLine("introduc\xAF.tex", "0")},
      {"notes.markdown", ENTRY_FILE, 5, FileLine("notes.markdo\xAF", "5")},
      {"big.pdf", ENTRY_FILE, 4294967295u, FileLine("big.pdf", "4294967295")},
      {"big.pdf", ENTRY_FILE, 123456789u, FileLine("big     .pdf", "123456789")},
      // Shown in code page 437; what it lacks as '?'.
      {"caf\xC3\xA9 x.tex", ENTRY_FILE, 1, FileLine("caf\x82 x  .tex", "1")},
      {"a\nb\xFF.tex", ENTRY_FILE, 1, FileLine("a?b?    .tex", "1")},
      {"figures", ENTRY_DIRECTORY, 0, DirLine("figures", "<drawer>")},
      {"a-long-directory", ENTRY_DIRECTORY, 0, DirLine("a-long-direc\xAF", "<drawer>")},
      {"..", ENTRY_DIRECTORY, 0, DirLine("[..]", "<parent>")},
      {"/", ENTRY_ROOT, 0, DirLine("[/]", "<root>")},
      {"~", ENTRY_ROOT, 0, DirLine("[~]", "<root>")},
  };
  for (const Case& c : cases) {
    std::string line = Line(c.name, c.kind, c.size);
    // The text is in a code page with one byte per character, so the byte count is the width on
    // the screen.
    EXPECT_EQ(line.size(), 40u) << c.name;
    EXPECT_EQ(line, c.line) << c.name;
  }
}

TEST(DirListTest, TheDateKeyIgnoresSeconds) {
  DirEntry a{"a", {}, 0, ENTRY_FILE, 0}, b{"b", {}, 0, ENTRY_FILE, 0};
  FormatEntry(a, kDate, kTime);
  // 7 + 20 is 27, still below 32, so the sum does not carry into the minutes.
  FormatEntry(b, kDate, kTime + 20);  // 40 seconds later
  EXPECT_EQ(a.dateKey, b.dateKey);
  // The shift drops the five bits of the seconds. The date sits above the time, so comparing keys
  // as numbers orders by day first, then by hour and minute.
  EXPECT_EQ(a.dateKey, (static_cast<uint32_t>(kDate) << 16 | kTime) >> 5);
}

// Builds a small tree in which name, size and extension each give a different order of the files,
// and keeps HOME, which belongs to the whole process, so that tests may change it.
class ReadDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("b.tex", "bb");
    dir.Write("A.tex", "aaaa");
    dir.Write("c.bib", "c");
    dir.Write("zz.tex", "zzzzzzzz");
    dir.Write(".hidden.tex", "h");
    dir.Write("sub/x.tex", "x");
    dir.Write("Docs/y.tex", "y");
    dir.Write(".git/config", "g");
    // The pipe's name matches "*.tex" and the link points to itself; the expected lists contain
    // neither.
    mkfifo(dir.File("pipe.tex").c_str(), 0600);
    symlink("loop", dir.File("loop").c_str());
    const char* home = std::getenv("HOME");
    // Copied into a string because a later setenv may invalidate the pointer from getenv.
    if (home) savedHome = home;
  }
  void TearDown() override { setenv("HOME", savedHome.c_str(), 1); }
  // ReadDirectory is given no path and lists the current directory, so the test's directory is
  // made current for the length of the call. The names come back in list order, with the roots and
  // ".." included.
  Strings Names(const char* pattern, uint16_t options) {
    ScopedCwd here(dir.path());
    DirListing listing;
    ReadDirectory(pattern, options, listing);
    EXPECT_EQ(listing.error, 0);
    Strings names;
    for (const DirEntry& e : listing.entries) names.push_back(e.name);
    return names;
  }
  TempDir dir;
  std::string savedHome = "/";
};

TEST_F(ReadDirectoryTest, RootsThenDirectoriesThenMatchingFiles) {
  // With HOME set here, the "~" root is present whatever the environment of the test run.
  setenv("HOME", dir.path().c_str(), 1);
  EXPECT_EQ(Names("*.*", SORT_NAME),
            Strings({"/", "~", "..", "Docs", "sub", "A.tex", "b.tex", "c.bib", "zz.tex"}));
  EXPECT_EQ(Names("*.tex", SORT_NAME),
            Strings({"/", "~", "..", "Docs", "sub", "A.tex", "b.tex", "zz.tex"}));
  // Names starting with a dot only for a pattern that does.
  EXPECT_EQ(Names(".*", SORT_NAME),
            Strings({"/", "~", "..", ".git", "Docs", "sub", ".hidden.tex"}));
}

TEST_F(ReadDirectoryTest, SortOptionsOrderTheFilesOnly) {
  setenv("HOME", dir.path().c_str(), 1);
  const Strings top = {"/", "~", "..", "Docs", "sub"};
  auto with = [&](Strings files) {
    Strings all = top;
    all.insert(all.end(), files.begin(), files.end());
    return all;
  };
  // The sizes are 8, 4, 2 and 1 bytes. Reversing turns the files round but leaves the roots and
  // directories as they were.
  EXPECT_EQ(Names("*.*", SORT_SIZE | SORT_REVERSE), with({"zz.tex", "A.tex", "b.tex", "c.bib"}));
  // The three tex files are equal by extension and fall back to the order of their names.
  EXPECT_EQ(Names("*.*", SORT_EXTENSION), with({"c.bib", "A.tex", "b.tex", "zz.tex"}));
  EXPECT_EQ(Names("*.*", SORT_NAME | SORT_REVERSE), with({"zz.tex", "c.bib", "b.tex", "A.tex"}));
  // The files move as a block ahead of everything else, the roots included.
  Strings filesFirst = {"A.tex", "b.tex", "c.bib", "zz.tex"};
  filesFirst.insert(filesFirst.end(), top.begin(), top.end());
  EXPECT_EQ(Names("*.*", SORT_FILES_FIRST), filesFirst);
}

TEST_F(ReadDirectoryTest, DatesSortOlderFirst) {
  // The first element is the access time, left untouched; the second is the modification time,
  // which the listing sorts by.
  struct timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 0}};
  utimensat(AT_FDCWD, dir.File("zz.tex").c_str(), times, 0);
  times[1].tv_sec = 1600000000;
  utimensat(AT_FDCWD, dir.File("b.tex").c_str(), times, 0);
  unsetenv("HOME");
  Strings names = Names("*.*", SORT_DATE);
  // Without "~" four entries precede the files: "/", "..", Docs and sub. A.tex and c.bib were
  // written just now, so the two files with set dates come first.
  EXPECT_EQ(Strings(names.begin() + 4, names.begin() + 6), Strings({"b.tex", "zz.tex"}));
  EXPECT_EQ(names[0], "/");  // no home: one root
}

TEST(ReadDirectoryLimitTest, AFullDirectoryIsCutAtTheLimit) {
  TempDir dir;
  // Five files over the limit are enough to pass it, whatever the roots and ".." add.
  for (int i = 0; i < kDirEntriesMax + 5; ++i) {
    int fd = open(dir.File("f" + std::to_string(i)).c_str(), O_CREAT | O_WRONLY, 0600);
    // Closed at once so that the loop does not run out of file descriptors.
    close(fd);
  }
  ScopedCwd here(dir.path());
  DirListing listing;
  ReadDirectory("*.*", SORT_NAME, listing);
  // Reaching the limit is reported by this flag, and the entries read so far remain usable.
  EXPECT_TRUE(listing.truncated);
  EXPECT_EQ(listing.entries.size(), static_cast<size_t>(kDirEntriesMax));
}

TEST(ReadDirectoryRootTest, TheRootHasNoParent) {
  ScopedCwd here("/");
  DirListing listing;
  ReadDirectory("*.*", SORT_NAME, listing);
  // In "/" the parent is the directory itself, so the entry would lead nowhere.
  for (const DirEntry& e : listing.entries) EXPECT_NE(e.name, "..");
}

}  // namespace
