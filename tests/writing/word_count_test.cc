/*
 * Runs CountWords over a table of small LaTeX texts and compares the five totals it returns. Each
 * case is passed as a whole list of lines in one call, so figures, verbatim and the document body
 * can span lines.
 */
#include "writing/word_count.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WordCount, CountsWhatAReaderReads) {
  struct Case {
    std::vector<std::string> lines;
    // The first three count words, the last two count formulas: $$a b c$$ adds 1 to displayMath,
    // not 3.
    int text, headings, captions, inlineMath, displayMath;
  };
  // In the sectioning case the headings hold 3 + 1 words, as neither the star nor the optional
  // [toc] counts. A title in the preamble counts as heading, and text after \end{document} is
  // ignored. The last literal is split before its final e because a hex escape would take that
  // letter as another digit.
  const Case cases[] = {
      {{"Two words"}, 2, 0, 0, 0, 0},
      // Command names and arguments holding no text are not words; the
      // text of \emph is.
      {{"See \\ref{fig:one} and \\cite[p.~2]{knuth} for \\emph{more text}."}, 5, 0, 0, 0, 0},
      {{"Some % a comment of five words", "100\\% sure"}, 3, 0, 0, 0, 0},
      {{"Let $x = y$ and \\(a\\) hold:", "\\[ e = mc^2 \\]", "$$a b c$$",
        "\\begin{align*} a &= b \\end{align*}", "done"},
       4,
       0,
       0,
       2,
       3},
      {{"\\section*{The first part} text", "\\subsection[toc]{Sub}"}, 1, 4, 0, 0, 0},
      {{"\\begin{figure}[htbp]", "\\includegraphics[width=3cm]{cat.png}",
        "\\caption[short]{A black cat}\\label{f}", "\\end{figure}"},
       0,
       0,
       3,
       0,
       0},
      {{"\\begin{tabular}{lcr} well-known & don't \\\\ \\end{tabular}"}, 2, 0, 0, 0, 0},
      {{"\\documentclass{article}", "\\usepackage{amsmath}", "\\title{My Title}",
        "\\begin{document}", "Body words here.", "\\end{document}", "after end"},
       3,
       2,
       0,
       0,
       0},
      {{"\\begin{verbatim}", "not counted at all", "\\end{verbatim} counted"}, 1, 0, 0, 0, 0},
      {{"unbalanced \\section{never closed"}, 1, 2, 0, 0, 0},
      // Letters, marks and digits of every script; dashes and quotes of
      // UTF-8 are no words; the upper half of 8-bit text is letters.
      {{"Слово «в» кавычках — и всё"}, 5, 0, 0, 0, 0},
      {{"naïve été 中文 ١٢٣ “quoted”"}, 5, 0, 0, 0, 0},
      {{"Caf\xE9 na\xEFve cr\xE8me-br\xFBl\xE9" "e"}, 3, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    WordCounts counts = CountWords(c.lines);
    // The first line names the case in a failure, so every case needs at least one line.
    std::string where = c.lines[0];
    EXPECT_EQ(counts.text, c.text) << where;
    EXPECT_EQ(counts.headings, c.headings) << where;
    EXPECT_EQ(counts.captions, c.captions) << where;
    EXPECT_EQ(counts.inlineMath, c.inlineMath) << where;
    EXPECT_EQ(counts.displayMath, c.displayMath) << where;
  }
}

}  // namespace
