// The files a document reads: the forms of \input and its kin, where each
// name is looked for, and the order of the walk.
#include "latex/input_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "latex/input_path.h"
#include "latex/tex_text.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<std::string> Files(const TempDir& dir, const std::string& root) {
  std::vector<std::string> files;
  InputTreeWalk walk;
  walk.facts = [&dir](const std::string& path) {
    return ScanTexFile(TextLines(dir.Read(path.substr(dir.path().size() + 1))));
  };
  walk.enter = [&files](const std::string& file) {
    files.push_back(file);
    return true;
  };
  WalkInputTree(dir.File(root), walk);
  return files;
}

// TeX runs in main.tex's folder; run/x.tex names the files.
TEST(InputTreeTest, TheFormsOfInputAndWhereNamesAreLookedFor) {
  TempDir dir;
  for (const char* name : {"a.tex", "b.tex", "c.tex", "sub/d.tex", "sub/e.tex", "plain.tex",
                           "fig.pdf_tex", "run/r.tex", "f.tex", "sub/g.tex", "my file.tex",
                           "sub/h.tex", "run/sub/h.tex", "v.tex", "w.tex"}) {
    dir.Write(name, "");
  }
  dir.Write("main.tex", "\\input{run/x}\n");
  dir.Write("run/x.tex",
            "\\input{a}\\include{ b.tex }\n"
            "\\subfile{c}\n"
            "\\import{sub/}{d}\\subimport{sub}{e.tex}\n"
            "\\input plain \\input{fig.pdf_tex}\n"
            "\\input{missing} % \\input{c}\n"
            "\\inputencoding{latin1} 100\\% \\input{r}\n"
            "\\subfileinclude{f}\\includefrom{sub/}{g}\\input{\"my file\"}\n"
            "\\subimport{sub/}{h}\\import{sub/}{h}\n"
            "\\begin{verbatim}\\input{v}\\end{verbatim} \\\\input{w}\n");
  // r.tex is not in the run folder: it is found beside the file. A
  // \subimport looks beside the file first, an \import in the run folder.
  std::vector<std::string> expected;
  for (const char* name : {"main.tex", "run/x.tex", "a.tex", "b.tex", "c.tex", "sub/d.tex",
                           "sub/e.tex", "plain.tex", "fig.pdf_tex", "run/r.tex", "f.tex",
                           "sub/g.tex", "my file.tex", "run/sub/h.tex", "sub/h.tex"}) {
    expected.push_back(dir.File(name));
  }
  EXPECT_EQ(Files(dir, "main.tex"), expected);
}

TEST(InputTreeTest, IncludesThatNameEachOtherEndAndEachFileComesOnce) {
  TempDir dir;
  dir.Write("a.tex", "\\input{b}\\input{sub/c.tex}\n");
  dir.Write("b.tex", "\\input{a}\\input{b}\\input{sub/c}\n");
  dir.Write("sub/c.tex", "\\input{b}\\input{../a}\n");
  EXPECT_EQ(Files(dir, "a.tex"), (std::vector<std::string>{dir.File("a.tex"), dir.File("b.tex"),
                                                           dir.File("sub/c.tex")}));
}

TEST(InputPathTest, NamesResolveAsTexReadsThem) {
  TempDir dir;
  for (const char* name : {"x.tex", "x", "data.v2", "both.v2", "both.v2.tex", "chap.tex"}) {
    dir.Write(name, "");
  }
  struct Case {
    const char* name;
    const char* command;
    const char* found;  // "" none
  };
  const Case cases[] = {
      {"x", "input", "x.tex"},
      {"data.v2", "input", "data.v2"},
      {"both.v2", "input", "both.v2.tex"},
      {"data.v2", "include", ""},
      {"chap.tex", "include", "chap.tex"},
      {"none", "input", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.name);
    Fact include{FactKind::INCLUDE, 0, false, 0, c.name, c.command};
    std::string found = FindInput(include, dir.path() + "/", dir.File("elsewhere/"));
    EXPECT_EQ(found, *c.found ? dir.File(c.found) : "");
  }
}

}  // namespace
