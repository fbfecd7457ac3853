/*
 * Checks how bibliography entries are read out of damaged text, and how a LaTeX project spread
 * over several files is listed and outlined. The bibliography test hands strings straight to the
 * reader. The project tests first write small .tex trees into a temporary folder, then give the
 * root file's path to the index, either directly or through BuildOutline.
 */
#include "writing/project_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "writing/bib_entries.h"
#include "writing/outline.h"

namespace {

// The entry whose brace never closes still gives its key, and reading picks up again at the next
// @book. An entry without a key gives nothing.
TEST(BibEntries, BrokenEntriesDoNotTakeTheRest) {
  std::string huge(1 << 20, 'x');
  std::vector<BibEntry> entries = ReadBibEntries(
      "@comment{ignored}\n@preamble{\"x\"}\n@string{me = \"Me\"}\n"
      "@article{good1, author = me # \" and You\", title = \"Quoted {T}itle\", year = 2001}\n"
      "@book{unbalanced, title = {never closed\n"
      "@book{after, title = {" +
      huge +
      "}, year={2020}}\n"
      "@misc{  spaced  ,}\n@misc(paren, year = 1999)\n@misc{no key here}\n@ garbage");
  std::vector<std::string> keys;
  for (const BibEntry& e : entries) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"good1", "unbalanced", "after", "spaced", "paren"}));
  // The name me stays as written although @string defines it as Me; only the # is resolved.
  EXPECT_EQ(entries[0].author, "me and You");
  EXPECT_EQ(entries[0].title, "Quoted Title");
  EXPECT_EQ(entries[2].title.size(), kBibFieldShown);
  // A long author is cut before a character, never inside one.
  std::vector<BibEntry> accents =
      ReadBibEntries("@misc{a, author = {" + std::string(79, 'x') + "\xC3\xA9\xC3\xA9}}");
  ASSERT_EQ(accents.size(), 1u);
  // The value is 83 bytes, 79 x's and two characters of two bytes each. It ends at 79 because one
  // byte more would split the first accent.
  EXPECT_EQ(accents[0].author, std::string(79, 'x'));
  EXPECT_EQ(entries[2].year, "2020");
  EXPECT_EQ(entries[4].year, "1999");
}

class Project : public ::testing::Test {
 protected:
  TempDir dir;
  ProjectIndex index;
};

TEST_F(Project, IncludeLoopsEndAndEachFileComesOnce) {
  dir.Write("a.tex", "\\input{b}\\input{sub/c.tex}\\input{missing}\n");
  dir.Write("b.tex", "\\input{a}\\input{b}\n");
  dir.Write("sub/c.tex", "\\input{b}\n");
  std::vector<std::string> files = index.Files(dir.File("a.tex"));
  // b is reached from a, from itself and from c but is listed once, and the missing file is left
  // out.
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[1], NormalPath(dir.File("b.tex")));
  EXPECT_EQ(files[2], NormalPath(dir.File("sub/c.tex")));
}

TEST_F(Project, OutlineOfATwoLevelIncludeTree) {
  dir.Write("thesis.tex",
            "\\begin{document}\n\\part{Start}\n\\include{ch1}\n"
            "% \\section{Commented out}\n\\include{ch2}\n\\end{document}\n");
  dir.Write("ch1.tex", "\\chapter{First}\\label{ch:1}\n\\input{ch1/s1}\n");
  dir.Write("ch1/s1.tex",
            "\\section*{Preface}\n\\begin{table}\\caption{Numbers}\\end{table}\n"
            "\\subsection{Deep}\n");
  dir.Write("ch2.tex", "\\chapter{Second}\n");
  // ch1/s1 is named from the root's folder, as TeX finds it.
  std::vector<OutlineEntry> outline = BuildOutline(&index, dir.File("thesis.tex"));
  std::vector<std::string> rows;
  for (const OutlineEntry& e : outline) rows.push_back(OutlineRow(e, 40));
  // Each level indents by two blanks. A label or a table stands one level below the heading it
  // follows, and a starred heading is marked with *.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "Start                       thesis.tex:2",
                      "  First                        ch1.tex:1",
                      "    \\label{ch:1}               ch1.tex:1",
                      "    Preface *                   s1.tex:1",
                      "      Table: Numbers            s1.tex:2",
                      "      Deep                      s1.tex:3",
                      "  Second                       ch2.tex:1",
                  }));
  EXPECT_EQ(OutlineEntryAt(outline, NormalPath(dir.File("ch1/s1.tex")), 1), 3);
  EXPECT_EQ(OutlineEntryAt(outline, NormalPath(dir.File("ch1/s1.tex")), 5), 5);
  EXPECT_EQ(OutlineEntryAt(outline, NormalPath(dir.File("ch2.tex")), 0), 6);
}

}  // namespace
