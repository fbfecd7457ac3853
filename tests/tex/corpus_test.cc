// The log reader on logs of real TeX Live runs: for each document of
// tests/tex/corpus, the problems the viewer must step through (file, the
// buffer line, the column after the text TeX had read, the log text), the
// same whether TeX wrapped its log at 79 columns or not, or asked at each
// error. The stored logs
// are read, and the documents are also run through the installed latex.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/corpus.h"
#include "tests/support/temp_dir.h"
#include "tex/log_reader.h"
#include "tex/source_position.h"

namespace {

const std::string kCorpus = CorpusFolder();
const std::string kLongFolder =
    "a-rather-long-folder-name-for-the-chapters-of-this-book/and-a-second-level-below-it/";

// file relative to the document's folder ("" none), buffer line (-1 none),
// column (-1 when the entry has no context), the log text.
struct Step {
  std::string file;
  int line;
  int column;
  std::string text;
  bool operator==(const Step&) const = default;
};

void PrintTo(const Step& s, std::ostream* os) {
  *os << "{" << s.file << " " << s.line << ":" << s.column << " " << s.text << "}";
}

struct Document {
  const char* name;
  std::vector<Step> steps;
};

const Document kDocuments[] = {
    {"multi",
     {{"main.tex", 2, 10, "! Undefined control sequence."},
      {"chapters/intro.tex", 1, 14, "! Missing $ inserted."},
      {"chapters/intro.tex", 2, -1, "Overfull \\hbox (182.75035pt too wide) detected at line 3"},
      {"main.tex", 5, 27, "! Missing $ inserted."},
      {"chapters/appendix.tex", 1, 23, "! Undefined control sequence."}}},
    // Parentheses in box displays never move the file stack: ") with a
    // closing parenthesis" and "(an opening parenthesis only".
    {"boxes",
     {{"main.tex", 3, -1, "Overfull \\hbox (2.11127pt too wide) in paragraph at lines 4--7"},
      {"main.tex", 3, -1, "Overfull \\hbox (5.72241pt too wide) in paragraph at lines 4--7"},
      {"main.tex", 3, -1, "Overfull \\hbox (12.13911pt too wide) in paragraph at lines 4--7"},
      {"main.tex", 3, -1, "Overfull \\hbox (8.5002pt too wide) in paragraph at lines 4--7"},
      {"main.tex", 7, -1, "Overfull \\hbox (130.77805pt too wide) detected at line 8"},
      {"main.tex", 9, -1, "Overfull \\vbox (18.30554pt too high) detected at line 10"},
      {"main.tex", 11, 10, "! Undefined control sequence."},
      {"main.tex", 13, -1, "Underfull \\vbox (badness 10000) detected at line 14"},
      {"main.tex", 15, -1, "Underfull \\hbox (badness 10000) detected at line 16"},
      {"main.tex", 17, -1, "Underfull \\hbox (badness 10000) in paragraph at lines 18--20"},
      {"main.tex", 20, 9, "! Missing $ inserted."},
      {"main.tex", 20, 11, "! Missing { inserted."},
      {"main.tex", 21, 14, "! Missing $ inserted."},
      {"main.tex", 21, 14, "! Missing } inserted."}}},
    // A LaTeX error, an error on an \input file's first line, a runaway
    // argument, undefined references.
    {"latexerr",
     {{"main.tex", 2, 11, "! LaTeX Error: Environment foo undefined."},
      {"main.tex", 3, -1,
       "LaTeX Warning: Reference `sec:none' on page 1 undefined on input line 4."},
      {"main.tex", 3, -1,
       "LaTeX Warning: Reference `sec:none' on page 1 undefined on input line 4."},
      {"parts/first.tex", 0, 21, "! Undefined control sequence."},
      {"main.tex", 7, 8, "! Paragraph ended before \\text@command was complete."},
      {"main.tex", 7, 8, "! Extra }, or forgotten \\endgroup."},
      {"main.tex", -1, -1, "LaTeX Warning: There were undefined references."}}},
    // No \end{document}: the end of the input has no "l." line.
    {"noend",
     {{"main.tex", 2, 14, "! Undefined control sequence."}, {"", -1, -1, "! Emergency stop."}}},
    // The missing file's error has no line of its own: the emergency stop
    // that follows names the \input line, for both.
    {"missing",
     {{"main.tex", 3, 18, "! LaTeX Error: File `nosuchfile.tex' not found."},
      {"main.tex", 3, 18, "! Emergency stop."}}},
    {"clean", {}},
    // Tabs expand to stops of 8, UTF-8 characters are one column each, a
    // start cut by TeX ("l.5 ...") is found in the source line.
    {"columns",
     {{"main.tex", 2, 25, "! Undefined control sequence."},
      {"main.tex", 3, 13, "! Missing $ inserted."},
      {"main.tex", 3, 15, "! Missing { inserted."},
      {"main.tex", 4, 91, "! Undefined control sequence."},
      {"main.tex", 5, 14, "! Missing $ inserted."},
      {"main.tex", 5, 14, "! Missing } inserted."},
      {"main.tex", 2, -1, "Overfull \\hbox (321.26253pt too wide) in paragraph at lines 3--6"}}},
    // An \include whose name is longer than a wrapped log line.
    {"longpath",
     {{kLongFolder + "the-chapter-with-a-long-name.tex", 1, 16, "! Missing $ inserted."},
      {"main.tex", 3, 122, "! Missing $ inserted."},
      {"main.tex", 4, 4, "! Undefined control sequence."}}},
    // A folder and a file whose names hold blanks, which TeX Live 2022
    // writes unquoted.
    {"blanks",
     {{"my dir/part one.tex", 1, 9, "! Undefined control sequence."},
      {"main.tex", 4, 10, "! Missing $ inserted."},
      {"main.tex", 5, 14, "! Missing $ inserted."}}},
    // A source line of 320 characters is one buffer line: the error is at
    // its character 308, and every later line is where TeX counts it.
    {"longline",
     {{"main.tex", 2, 308, "! Undefined control sequence."},
      {"main.tex", 3, 19, "! Missing $ inserted."},
      {"main.tex", 4, 14, "! Missing $ inserted."}}},
    // LaTeX's warnings in the master and in an \include'd chapter, each at
    // its line; those without a line (here under the master's name) come
    // at the end. A package warning and a font warning go on over lines
    // marked "(mypkg)" and "(Font)"; a long reference is wrapped in the
    // log at 79 columns. Run twice: a label defined twice shows then.
    {"refs",
     {{"main.tex", -1, -1, "LaTeX Warning: Label `dup' multiply defined."},
      {"main.tex", 3, -1,
       "LaTeX Warning: Reference `nowhere' on page 1 undefined on input line 4."},
      {"main.tex", 3, -1, "LaTeX Warning: Citation `nokey' on page 1 undefined on input line 4."},
      {"chapters/intro.tex", 1, -1,
       "LaTeX Warning: Reference `missing:intro' on page 2 undefined on input line 2."},
      {"chapters/intro.tex", 4, -1,
       "Package mypkg Warning: A first line and a second one on input line 5."},
      {"chapters/intro.tex", 6, -1,
       "LaTeX Font Warning: Font shape `OT1/cmr/bx/sc' undefined using `OT1/cmr/bx/n' instead "
       "on input line 7."},
      {"chapters/intro.tex", 6, -1,
       "LaTeX Warning: Citation `other' on page 2 undefined on input line 7."},
      {"chapters/intro.tex", 8, -1,
       "LaTeX Warning: Reference "
       "`a-very-long-label-name-that-goes-on-and-on-and-on-beyond-the-wrap' on page 2 undefined "
       "on input line 9."},
      {"main.tex", -1, -1,
       "LaTeX Font Warning: Some font shapes were not available, defaults substituted."},
      {"main.tex", -1, -1, "LaTeX Warning: There were undefined references."},
      {"main.tex", -1, -1, "LaTeX Warning: There were multiply-defined labels."}}},
    // The log of the run before BibTeX (its own problems are in main.blg).
    {"bibtex",
     {{"main.tex", 2, -1, "LaTeX Warning: Citation `knuth84' on page 1 undefined on input line 3."},
      {"main.tex", 2, -1, "LaTeX Warning: Citation `broken' on page 1 undefined on input line 3."},
      {"main.tex", 4, -1,
       "LaTeX Warning: Citation `nosuchkey' on page 1 undefined on input line 5."},
      {"main.tex", 4, -1,
       "LaTeX Warning: Citation `nojournal' on page 1 undefined on input line 5."},
      {"main.tex", -1, -1, "LaTeX Warning: There were undefined references."}}},
    {"index", {}},
    // The first run of a document with a label: LaTeX asks for another.
    {"rerun",
     {{"main.tex", 3, -1,
       "LaTeX Warning: Reference `sec:first' on page 1 undefined on input line 4."},
      {"main.tex", -1, -1, "LaTeX Warning: There were undefined references."},
      {"main.tex", -1, -1,
       "LaTeX Warning: Label(s) may have changed. Rerun to get cross-references right."}}},
};

std::vector<Step> Read(const std::string& folder, const std::string& log) {
  TexLog reader;
  EXPECT_TRUE(reader.Load((folder + "/" + log).c_str())) << folder << "/" << log;
  TexLogOptions options;
  options.runDirectory = folder.c_str();
  SourceLines source;
  std::vector<Step> steps;
  TexLogEntry entry;
  while (reader.Next(options, &entry) && steps.size() < 100) {
    Step step{"", -1, -1, EntryText(entry)};
    if (entry.file) {
      step.file = entry.file;
      if (step.file.rfind(folder + "/", 0) == 0) step.file.erase(0, folder.size() + 1);
    }
    if (entry.hasLine) {
      source.Use(entry.file);
      SourcePosition at = source.Locate(entry);
      step.line = static_cast<int>(at.line);
      if (entry.hasContext) step.column = at.column;
    }
    steps.push_back(step);
  }
  return steps;
}

// The logs of a document: unwrapped, wrapped at 79 columns, and where the
// document has answers, TeX's questions at each error answered with them
// (a Return, a request for help, an insertion), and written with
// -file-line-error.
std::vector<std::string> Logs(const std::string& folder) {
  std::vector<std::string> logs = {"main.map.log", "main.79.log", "main.fle.log"};
  if (FILE* answers = std::fopen((folder + "/answers").c_str(), "rb")) {
    std::fclose(answers);
    logs.push_back("main.answers.log");
  }
  return logs;
}

TEST(CorpusTest, StoredLogsGiveTheProblemsInTheirFiles) {
  for (const Document& doc : kDocuments) {
    std::string folder = kCorpus + "/" + doc.name;
    for (const std::string& log : Logs(folder)) {
      EXPECT_EQ(Read(folder, log), doc.steps) << doc.name << " " << log;
    }
  }
}

// The installed TeX writes what the reader expects: documents are run
// anew in a fresh folder, with the map's settings and with the defaults.
TEST(CorpusTest, TheInstalledLatexWritesLogsTheReaderFollows) {
  ASSERT_EQ(std::system("command -v latex >/dev/null 2>&1"), 0)
      << "latex is missing: ./test.sh installs texlive-latex-base";
  for (const char* name : {"multi", "boxes", "columns", "longpath", "blanks", "refs", "missing"}) {
    TempDir dir;
    std::string copy = "cp -R '" + kCorpus + "/" + name + "/.' '" + dir.path() + "/' && cd '" +
                       dir.path() + "' && rm -f *.log && cp '" + kCorpus +
                       "/make-logs.sh' . && ./make-logs.sh . >/dev/null 2>&1";
    ASSERT_EQ(std::system(copy.c_str()), 0) << name;
    const Document* doc = nullptr;
    for (const Document& d : kDocuments) {
      if (std::string(d.name) == name) doc = &d;
    }
    ASSERT_NE(doc, nullptr);
    for (const std::string& log : Logs(dir.path())) {
      EXPECT_EQ(Read(dir.path(), log), doc->steps) << name << " " << log;
    }
  }
}

}  // namespace
