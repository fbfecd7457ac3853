/*
 * Checks the message made from latexmk's exit code and its log: a request to rerun still in the
 * log means it gave up, and otherwise the code is reported.
 */
#include "shell/latexmk_outcome.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace {

// The final log of a run that still asks for another one: latexmk gave up.
TEST(LatexmkOutcome, AGiveUpIsSaidAndOtherFailuresKeepTheirCode) {
  TempDir dir;
  struct Case {
    const char* log;
    const char* said;
  } cases[] = {
      {"LaTeX Warning: Label(s) may have changed. Rerun to get cross-references right.\n",
       "latexmk gave up, references unsettled"},
      {"Package rerunfilecheck Warning: File `a.out' has changed.\n(rerunfilecheck) Rerun to "
       "get outlines right\n",
       "latexmk gave up, references unsettled"},
      {"! Undefined control sequence.\n", "latexmk ended with code 12"},
  };
  for (const Case& c : cases) {
    dir.Write("a.log", c.log);
    EXPECT_EQ(LatexmkFailure(12, dir.File("a.log")), c.said) << c.log;
  }
  // This log was not written, so the exit code is all there is to report.
  EXPECT_EQ(LatexmkFailure(10, dir.File("none.log")), "latexmk ended with code 10");
}

}  // namespace
