/*
 * Checks completion from the typed line to the text that goes in. FindCompletionContext reads the
 * kind, the typed part and its range from the line up to the cursor; CompletionCandidates looks up
 * names in the project's files through a ProjectIndex and in the names the program knows;
 * CompletionText makes the text to insert. The index keeps what it has read between calls, so
 * changed files and unsaved buffers have tests of their own. One test runs latex and needs it
 * installed.
 */
#include "writing/completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

// Keeps the order, so the comparisons check the sorting as well as the names.
std::vector<std::string> Texts(const std::vector<Candidate>& candidates) {
  std::vector<std::string> out;
  for (const Candidate& c : candidates) out.push_back(c.text);
  return out;
}

TEST(CompletionContext, KindAndTypedPart) {
  struct Case {
    const char* line;  // '|' is the cursor
    CompletionKind kind;
    const char* prefix;
    bool closed;
  };
  const Case cases[] = {
      {"see \\ref{fig:a|", CompletionKind::LABEL, "fig:a", false},
      {"see \\eqref{|}", CompletionKind::LABEL, "", true},
      {"\\cite[p.~3]{knuth1984,kn|}", CompletionKind::CITATION, "kn", true},
      {"\\cite{kn|uth} more", CompletionKind::CITATION, "kn", true},
      // An unclosed brace: the word after the cursor is the text that
      // follows, not the rest of the key.
      {"\\cite{|Teh quick", CompletionKind::CITATION, "", false},
      {"\\ref{se|c:a and more", CompletionKind::LABEL, "se", false},
      {"\\cite{a, b ,kn|", CompletionKind::CITATION, "kn", false},
      {"\\ref{ se|", CompletionKind::LABEL, "se", false},
      {"\\citep*{la|", CompletionKind::CITATION, "la", false},
      {"\\begin{ite|", CompletionKind::ENVIRONMENT, "ite", false},
      {"\\end{|", CompletionKind::END, "", false},
      {"text \\sec|tion", CompletionKind::COMMAND, "sec", false},
      {"\\include{chap|", CompletionKind::TEX_FILE, "chap", false},
      {"\\includegraphics[width=3cm]{img/|", CompletionKind::GRAPHICS, "img/", false},
      // Not a completion place: an escaped backslash, a plain group, a
      // list after a command that takes one name.
      {"\\\\ref{a|", CompletionKind::NONE, "", false},
      {"\\textbf{bo|", CompletionKind::NONE, "", false},
      {"\\begin{a,b|", CompletionKind::NONE, "", false},
      {"plain text|", CompletionKind::NONE, "", false},
  };
  for (const Case& c : cases) {
    // The mark is cut out again, which leaves the cursor at the index where it stood.
    std::string line = c.line;
    int column = static_cast<int>(line.find('|'));
    line.erase(static_cast<size_t>(column), 1);
    CompletionContext context = FindCompletionContext(line, column);
    EXPECT_EQ(context.kind, c.kind) << c.line;
    if (c.kind == CompletionKind::NONE) continue;
    EXPECT_EQ(context.prefix, c.prefix) << c.line;
    // The typed part ends at the cursor: for "kn" with the cursor at 8, start is 6. Blanks after a
    // brace or comma belong to neither.
    EXPECT_EQ(context.start, column - static_cast<int>(context.prefix.size())) << c.line;
    EXPECT_EQ(context.closed, c.closed) << c.line;
    // A command's name goes on after the cursor up to the next non-letter;
    // a key only when a brace or comma closes it.
    size_t end = line.find_first_of("}, ", static_cast<size_t>(column));
    if (end == std::string::npos) end = line.size();
    if (c.kind != CompletionKind::COMMAND && !c.closed) end = static_cast<size_t>(column);
    EXPECT_EQ(context.end, static_cast<int>(end)) << c.line;
  }
}

TEST(CompletionContext, EndClosesTheInnermostOpenEnvironment) {
  std::vector<std::string> lines = {
      "\\begin{document}",
      "\\begin{itemize} \\item a \\begin{center} x \\end{center}",
      "% \\begin{table} in a comment",
      "\\begin{verse}\\end{verse} \\end{",
  };
  EXPECT_EQ(OpenEnvironment(lines, 3, 30), "itemize");
  EXPECT_EQ(OpenEnvironment(lines, 0, 0), "");
  // Column 40 lies just behind the x, before "\end{center}" is reached, so center is still open.
  EXPECT_EQ(OpenEnvironment(lines, 1, 40), "center");
}

// A small project on disk. intro.tex is reached both from main.tex and from the chapter, yet its
// label may be offered only once. The .aux files hold labels that are in no .tex file, and one
// ending in "@cref" that must not be offered.
class ProjectCompletion : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("main.tex",
              "\\documentclass{book}\n\\newcommand{\\R}{\\mathbb{R}}\n\\begin{document}\n"
              "\\input{intro}\n\\include{chapters/one}\n\\label{main:start}\n"
              "% \\label{commented}\n\\bibliography{refs,more}\n\\end{document}\n");
    dir.Write("intro.tex", "\\section{Intro}\\label{sec:intro}\n\\newcommand\\Rn{x}\n");
    dir.Write("chapters/one.tex", "\\chapter{One}\\label{ch:one}\n\\input{intro}\n");
    std::string bib;
    for (int i = 0; i < 50; ++i)
      bib += "@article{key" + std::to_string(i) + ",\n  author = {A. Author" + std::to_string(i) +
             "},\n  year = 19" + std::to_string(50 + i % 50) + ",\n  title = {{On} Things}\n}\n";
    bib += "@book{knuth1984, author={Donald E. Knuth}, title={The \\TeX book}, year={1984}}\n";
    dir.Write("refs.bib", bib);
    // The first entry never closes its braces; the entry after it must be found all the same. The
    // "@string" line defines an abbreviation and no key.
    dir.Write("more.bib",
              "@string{x = {y}}\n@misc{kn-other,\n title = {Broken {entry}\n"
              "@misc{knight, title={Fine}}\n");
    dir.Write("main.aux",
              "\\relax\n\\newlabel{aux:only}{{1}{2}}\n\\newlabel{ch:one@cref}{{}}\n"
              "\\@input{chapters/one.aux}\n");
    dir.Write("chapters/one.aux", "\\newlabel{aux:chapter}{{1}{3}}\n");
    root = dir.File("main.tex");
  }
  // Completes with the cursor at the end of line. All calls of a test share one index, so a second
  // call can meet what the first one read.
  std::vector<Candidate> Complete(const std::string& line) {
    CompletionContext context = FindCompletionContext(line, static_cast<int>(line.size()));
    return CompletionCandidates(context, &index, root, known);
  }

  TempDir dir;
  std::string root;
  ProjectIndex index;
  KnownNames known{{"section", "subsection", "ref"}, {"itemize", "figure"}};
};

TEST_F(ProjectCompletion, LabelsOfEveryFileTheAuxAndTheUnsavedBuffer) {
  EXPECT_EQ(
      Texts(Complete("\\ref{")),
      (std::vector<std::string>{"aux:chapter", "aux:only", "ch:one", "main:start", "sec:intro"}));
  // The buffer of intro.tex holds a new label that is not saved.
  index.SetOpenText(dir.File("intro.tex"),
                    {"\\section{Intro}\\label{sec:intro}", "\\label{sec:unsaved}"});
  EXPECT_EQ(Texts(Complete("\\ref{sec:")), (std::vector<std::string>{"sec:intro", "sec:unsaved"}));
  std::vector<Candidate> found = Complete("\\ref{ch:");
  ASSERT_EQ(found.size(), 1u);
  // The file's name without its folder, and the line counted from 1.
  EXPECT_EQ(found[0].detail, "one.tex:1");
}

TEST_F(ProjectCompletion, CitationKeysWithAuthorYearAndTitle) {
  std::vector<Candidate> found = Complete("\\cite{kn");
  EXPECT_EQ(Texts(found), (std::vector<std::string>{"kn-other", "knight", "knuth1984"}));
  // The outer braces of the fields are gone, while the command inside the title stays as it is
  // written.
  EXPECT_EQ(found[2].detail, "Donald E. Knuth, 1984: The \\TeX book");
  EXPECT_EQ(Complete("\\cite{key").size(), 50u);
  // Case does not matter: key4 and key40 to key49 make 11.
  EXPECT_EQ(Complete("\\cite{KEY4").size(), 11u);
}

TEST_F(ProjectCompletion, EnvironmentsCommandsAndFiles) {
  EXPECT_EQ(Texts(Complete("\\begin{")),
            (std::vector<std::string>{"document", "figure", "itemize"}));
  // R and Rn come from the two ways of writing \newcommand in the project, ref from the known
  // names.
  EXPECT_EQ(Texts(Complete("\\R")), (std::vector<std::string>{"R", "Rn", "ref"}));
  // Names for \include go without their ending, because LaTeX adds ".tex" itself; \input below
  // gets the full name. A folder is offered with a slash.
  EXPECT_EQ(Texts(Complete("\\include{")),
            (std::vector<std::string>{"chapters/", "intro", "main"}));
  EXPECT_EQ(Texts(Complete("\\input{chapters/")), (std::vector<std::string>{"chapters/one.tex"}));
}

TEST_F(ProjectCompletion, LabelsWithBracesMacrosAndAccents) {
  // Braces inside a label count in pairs, so "x{y}z" is one name. The last label is never closed
  // and gives nothing.
  dir.Write("intro.tex", "\\label{x{y}z}\\label{x:\\thechapter}\\label{x:caf\xC3\xA9}\\label{x:\n");
  EXPECT_EQ(Texts(Complete("\\ref{x")),
            (std::vector<std::string>{"x:\\thechapter", "x:caf\xC3\xA9", "x{y}z"}));
}

TEST_F(ProjectCompletion, AChangedFileIsReadAgain) {
  // This call also makes the index read intro.tex, so the next one has old facts to throw away.
  EXPECT_EQ(Complete("\\ref{new").size(), 0u);
  // The file shrinks from 51 to 30 bytes, which shows the change even if both writes get the same
  // file time.
  dir.Write("intro.tex", "\\label{newer}\n\\label{new-too}\n");
  // The size changed: the index cannot keep the old facts.
  EXPECT_EQ(Texts(Complete("\\ref{new")), (std::vector<std::string>{"new-too", "newer"}));
}

// The .aux files of a real LaTeX run: the main one and those of the
// \include'd chapters it inputs.
TEST(AuxLabels, FromARealLatexRun) {
  TempDir dir;
  dir.Write("book.tex",
            "\\documentclass{book}\n\\begin{document}\n\\chapter{A}\\label{ch:a}\n"
            "\\include{part}\n\\end{document}\n");
  dir.Write("part.tex",
            "\\section{B}\\label{sec:b}\n\\begin{equation}x\\label{eq:c}"
            "\\end{equation}\n");
  std::string run =
      "cd '" + dir.path() + "' && latex -interaction=nonstopmode book.tex >/dev/null 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << "latex failed";
  ProjectIndex index;
  std::vector<std::string> labels = index.AuxLabels(dir.File("book.tex"));
  // AuxLabels promises no order here, so the labels are sorted before the comparison.
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(labels, (std::vector<std::string>{"ch:a", "eq:c", "sec:b"}));
}

// A brace is added only to a finished argument that lacks one. A command's name has none to close,
// and a folder stays open so that the name of a file in it can follow.
TEST(CompletionText, ClosingBraceOnlyWhereMissing) {
  CompletionContext open = FindCompletionContext("\\cite{kn", 8);
  EXPECT_EQ(CompletionText(open, {"knuth1984", ""}), "knuth1984}");
  CompletionContext closed = FindCompletionContext("\\cite{kn}", 8);
  EXPECT_EQ(CompletionText(closed, {"knuth1984", ""}), "knuth1984");
  CompletionContext command = FindCompletionContext("\\sec", 4);
  EXPECT_EQ(CompletionText(command, {"section", ""}), "section");
  CompletionContext folder = FindCompletionContext("\\input{", 7);
  EXPECT_EQ(CompletionText(folder, {"chapters/", ""}), "chapters/");
}

}  // namespace
