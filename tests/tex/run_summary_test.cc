// The summary of a run, from the stored logs of real runs of the corpus
// (tests/tex/corpus): what the status line says after it.
#include "tex/run_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/corpus.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(RunSummaryTest, TheStatusLineSaysWhatTheRunFound) {
  struct Case {
    const char* doc;
    const char* log;
    const char* transcript;  // main.blg or main.ilg beside it, or none
    const char* says;
  };
  const Case cases[] = {
      {"clean", "main.map.log", nullptr, "main.tex: no problems, 1 page"},
      {"multi", "main.map.log", nullptr, "main.tex: 4 errors, 1 overfull box, 2 pages (Alt+F9)"},
      {"boxes", "main.map.log", nullptr,
       "main.tex: 5 errors, 6 overfull boxes, 3 underfull boxes, 1 page (Alt+F9)"},
      {"missing", "main.map.log", nullptr, "main.tex: 2 errors, no pages (Alt+F9)"},
      {"refs", "main.fle.log", nullptr, "main.tex: 11 warnings, 2 pages (Alt+F9)"},
      {"bibtex", "main.map.log", "main.blg", "main.tex: 1 error, 12 warnings, 1 page (Alt+F9)"},
      {"index", "main.map.log", "main.ilg", "main.tex: 1 error, 1 warning, 1 page (Alt+F9)"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("main.log", CorpusFile(std::string(c.doc) + "/" + c.log));
    if (c.transcript) {
      dir.Write(c.transcript, CorpusFile(std::string(c.doc) + "/" + c.transcript));
    }
    EXPECT_EQ(SummariseRun(dir.File("main.tex"), ""), c.says) << c.doc;
    // The log is looked for in the folder TeX ran in.
    EXPECT_EQ(SummariseRun("/elsewhere/main.tex", dir.path() + "/"), c.says) << c.doc;
  }
  TempDir empty;
  EXPECT_EQ(SummariseRun(empty.File("paper.tex"), ""), "paper.tex: no log");
}

}  // namespace
