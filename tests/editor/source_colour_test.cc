/*
 * Checks the colouring of TeX and BibTeX source by turning class bytes into letters and comparing
 * strings. Colour() passes the lines on in order, each starting from the state the one before
 * returned, so that math, verbatim text or an entry left open reaches the next line. The tables of
 * cases run through it, while the test of unbalanced input watches the state itself. The last test
 * edits a long line, recolours it from the old classes, marks and end state, and demands the
 * result of colouring the new line from scratch.
 */
#include "editor/source_colour.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// One letter a character: . text, % comment, k command, m math,
// e \begin/\end, b brace, T entry type, K key, F field name.
char Letter(uint8_t c) {
  // The class number is the index, so the letters must stay in the order of the class values.
  // Other bits of the byte are masked off first.
  static const char kLetters[] = ".%kmebTKF";
  return kLetters[c & SC_CLASS_MASK];
}

// The lines of source, coloured in turn from state 0, as letters joined by
// '\n'.
std::string Colour(SourceKind kind, const std::string& source) {
  std::istringstream in(source);
  std::string line, out;
  SourceState state = 0;
  while (std::getline(in, line)) {
    std::vector<uint8_t> classes(line.size());
    state =
        ColourSourceLine(kind, line.data(), static_cast<int>(line.size()), state, classes.data());
    // An empty line adds no letters but keeps its break: "$a\nb\n\nc" gives "mm\nm\n\n.", where
    // the math ends at the blank line.
    if (!out.empty()) out += '\n';
    for (uint8_t c : classes) out += Letter(c);
  }
  return out;
}

struct Case {
  const char* name;
  const char* source;
  const char* expected;
};

TEST(SourceColour, TexLines) {
  // A doubled backslash in these literals is one character and gets one letter: "\\% x" is four
  // characters and gives "kk..". In "\\verb|$%|x" the command and both bars are "k", and the "$%"
  // between them stays plain text.
  const Case cases[] = {
      {"comment", "a % b", "..%%%"},
      {"escaped percent", "\\% x", "kk.."},
      {"control word and symbol", "\\emph{x}\\\\", "kkkkkb.bkk"},
      {"inline math", "a $x^2$ b", "..mmmmm.."},
      {"escaped dollar", "\\$5", "kk."},
      {"display dollars", "$$a$b$$c", "mmmmmmm."},
      {"paren and bracket math", "\\(x\\) \\[y\\]", "mmmmm.mmmmm"},
      {"braces in math are math", "$\\frac{a}{b}$", "mmmmmmmmmmmmm"},
      {"begin and end with their names", "\\begin{itemize} \\end {itemize}",
       "eeeeeeeeeeeeeee.eeeeeeeeeeeeee"},
      {"math environment over lines", "\\begin{equation}\nx+1\n\\end{equation}y",
       "eeeeeeeeeeeeeeee\nmmm\neeeeeeeeeeeeee."},
      {"an end of another environment keeps math", "\\begin{align}\n\\end{x}z\n\\end{align}",
       "eeeeeeeeeeeee\neeeeeeem\neeeeeeeeeee"},
      {"verbatim left alone", "\\begin{verbatim}\n%$\\x{\n\\end{verbatim}%",
       "eeeeeeeeeeeeeeee\n.....\neeeeeeeeeeeeee%"},
      {"inline verb", "\\verb|$%|x", "kkkkkk..k."},
      {"math over lines until a blank line", "$a\nb\n\nc", "mm\nm\n\n."},
      {"comment ends the line, not the math", "$a%$\nb$", "mm%%\nmm"},
      {"a backslash at the end", "a\\", ".k"},
      {"package letters", "\\@ifnextchar", "kkkkkkkkkkkk"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Colour(SourceKind::TEX, c.source), c.expected) << c.name;
  }
}

TEST(SourceColour, BibTexEntries) {
  // The "@" belongs to the entry type, so "@book" is five times "T". The first name after the
  // brace is the key, except in "@String", where "jan" is already a field.
  const Case cases[] = {
      {"one line", "@book{key1, title = {A}}", "TTTTTbKKKK..FFFFF...b.bb"},
      {"over lines, nested braces and quotes",
       "@Article{k,\n  author = \"A {B}\",\n  year=1999\n}\nplain",
       "TTTTTTTTbK.\n..FFFFFF......b.b..\n..FFFF.....\nb\n....."},
      {"text between entries", "see = here", ".........."},
      {"a string has no key", "@String\n{ jan = \"January\" }", "TTTTTTT\nb.FFF.............b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Colour(SourceKind::BIB, c.source), c.expected) << c.name;
  }
}

TEST(SourceColour, PlainFilesAndKinds) {
  // The kind hangs on the last extension of the file name alone, in either case of letters. A
  // ".tex" further inside the name or in a directory does not count, and a null name is plain.
  EXPECT_EQ(Colour(SourceKind::PLAIN, "\\a % $x$"), "........");
  EXPECT_EQ(SourceKindOf("/d/thesis.TEX"), SourceKind::TEX);
  EXPECT_EQ(SourceKindOf("x.sty"), SourceKind::TEX);
  EXPECT_EQ(SourceKindOf("refs.bib"), SourceKind::BIB);
  EXPECT_EQ(SourceKindOf("a.tex.log"), SourceKind::PLAIN);
  EXPECT_EQ(SourceKindOf("dir.tex/README"), SourceKind::PLAIN);
  EXPECT_EQ(SourceKindOf(nullptr), SourceKind::PLAIN);
}

TEST(SourceColour, UnbalancedInputStaysBounded) {
  // A line of 249 opening braces and dollars: states stay within the line.
  std::string line(249, '{');
  std::vector<uint8_t> classes(line.size());
  // Braces left open on a TeX line are not carried over: the state is 0 again.
  EXPECT_EQ(ColourSourceLine(SourceKind::TEX, line.data(), 249, 0, classes.data()), 0);
  std::string bib = "@a{" + std::string(246, '{');
  SourceState state = ColourSourceLine(SourceKind::BIB, bib.data(), 249, 0, classes.data());
  // Each line opens 247 braces and closes none. A counter that wrapped could return to 0 and look
  // like text outside the entry, so the depth has to stop at a limit, and one more line must not
  // change it.
  for (int i = 0; i < 1000; ++i)
    state = ColourSourceLine(SourceKind::BIB, bib.data(), 249, state, classes.data());
  EXPECT_NE(state, 0) << "still inside the entry";
  SourceState deeper = ColourSourceLine(SourceKind::BIB, bib.data(), 249, state, classes.data());
  EXPECT_EQ(deeper, state) << "the depth is capped, never wraps";
}

}  // namespace

namespace {

// A long TeX line edited anywhere is coloured again only around the edit,
// and the colours and the end state are those of colouring it whole: a
// math or verbatim start, a comment, a brace, a command cut in two, an
// environment name closed far behind the edit.
TEST(SourceColour, ALongLineColouredAgainAroundAnEditIsColouredAsAWhole) {
  // Each round closes its own brace and math, so a single "$" put in changes the meaning of what
  // follows up to the end.
  std::string base;
  for (int i = 0; base.size() < 40000; ++i) {
    base += "word \\emph{x} $a_" + std::to_string(i) + "$ and \\[ y \\] ";
  }
  struct Case {
    const char* name;
    size_t at, erase;
    std::string insert;
  } cases[] = {
      {"a letter", 20000, 0, "q"},
      {"a dollar opens math to the end", 20000, 0, "$"},
      {"a comment", 30000, 0, "%"},
      {"a brace deleted", base.find('{', 25000), 1, ""},
      {"a command cut", base.find("\\emph", 15000) + 2, 0, " "},
      {"verbatim begins", 10000, 0, "\\begin{verbatim}"},
      {"an environment name left open", 5000, 0, "\\begin{abc"},
      {"at the start", 0, 0, "$"},
      {"at the end", base.size(), 0, "\\["},
      {"most of it deleted", 100, 39000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> classes(base.size());
    ColourMarks marks;
    SourceState end = ColourTexLineMarked(base.c_str(), static_cast<int>(base.size()), 0,
                                          classes.data(), &marks);
    std::string now = base;
    now.replace(c.at, c.erase, c.insert);
    // The recolouring is told how many characters at the front and at the back are untouched. For
    // a letter put in at 20000 these are 20000 and base.size() - 20000.
    size_t same = std::min(c.at, now.size());
    size_t tail = base.size() - c.at - c.erase;
    // classes and marks still describe the old line when they go in, and the new one when they
    // come out.
    SourceState again = RecolourTexLine(now.c_str(), static_cast<int>(now.size()), 0,
                                        static_cast<int>(same), static_cast<int>(tail),
                                        static_cast<int>(base.size()), end, &classes, &marks);
    std::vector<uint8_t> whole(now.size());
    ColourMarks wholeMarks;
    SourceState wholeEnd = ColourTexLineMarked(now.c_str(), static_cast<int>(now.size()), 0,
                                               whole.data(), &wholeMarks);
    EXPECT_EQ(again, wholeEnd);
    // Equal sizes must be certain before the loop below, which indexes both vectors up to
    // whole.size().
    ASSERT_EQ(classes.size(), whole.size());
    size_t differ = 0;
    while (differ < whole.size() && classes[differ] == whole[differ]) ++differ;
    EXPECT_EQ(differ, whole.size()) << "first difference at " << differ;
    // The marks serve the next edit as well.
    for (const ColourMark& m : marks) ASSERT_LE(m.at, static_cast<int>(now.size()));
  }
}

}  // namespace
