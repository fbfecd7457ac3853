/*
 * Passes short log texts to BuildSummary and compares the whole returned line, so wording,
 * singular or plural and the key hint must match exactly.
 */
#include "shell/build_summary.h"

#include <gtest/gtest.h>

namespace {

// Log lines as pdfTeX and LaTeX write them at the start of a line.
TEST(BuildSummary, OneLineFromTheFinalRunsLog) {
  // In the third log the LaTeX warning, the overfull box and the hyperref warning make 3 warnings;
  // "Package: makeidx" only names a package and is not counted. A rerun warning gets a summary of
  // its own instead of a count.
  struct Case {
    const char* log;
    const char* summary;
  } cases[] = {
      {"(./a.tex [1] [2] [3])\nOutput written on a.pdf (3 pages, 1234 bytes).\n",
       "Build: no problems, 3 pages"},
      {"Output written on a.dvi (1 page, 280 bytes).\n", "Build: no problems, 1 page"},
      {"! Undefined control sequence.\nl.5 \\foo\n\nLaTeX Warning: Citation `x' on page 1 "
       "undefined on input line 6.\n\nOverfull \\hbox (2.0pt too wide) in paragraph at lines "
       "7--8\nPackage hyperref Warning: Token not allowed.\nPackage: makeidx 2021/10/04\n"
       "Output written on a.pdf (2 pages, 1 bytes).\n",
       "Build: 1 error, 3 warnings, 2 pages (alt+f9 shows them)"},
      {"! Emergency stop.\nNo pages of output.\n",
       "Build: 1 error, 0 warnings, 0 pages (alt+f9 shows them)"},
      {"LaTeX Warning: Label(s) may have changed. Rerun to get cross-references right.\n"
       "Output written on a.pdf (1 page, 9 bytes).\n",
       "Build: references did not settle when latexmk gave up (alt+f9)"},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildSummary(c.log), c.summary) << c.log;
}

}  // namespace
