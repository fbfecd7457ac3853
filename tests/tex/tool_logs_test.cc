// The BibTeX and MakeIndex transcripts of real runs (tests/tex/corpus,
// made by make-logs.sh), and files that are no such transcripts.
#include "tex/tool_logs.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/corpus.h"
#include "tests/support/temp_dir.h"
#include "tex/log_reader.h"

namespace {

const std::string kCorpus = CorpusFolder();

// A failed read is reported with its path but does not end the test, since gtest's ASSERT macros
// cannot be used in a function that returns a value. The caller goes on with whatever the text
// holds, so follow-up failures are to be expected.
std::string Read(const std::string& path) {
  std::string text;
  EXPECT_TRUE(ReadToolLog(path, &text)) << path;
  return text;
}

// weight, text, file, line, citeKey, entryKey
using Row = std::tuple<uint16_t, std::string, std::string, uint32_t, std::string, std::string>;

// Tuples compare field by field, so one EXPECT_EQ checks a whole list, its length and order
// included. A field left out here would go unchecked wherever rows are compared.
std::vector<Row> Rows(const std::vector<ToolProblem>& problems) {
  std::vector<Row> rows;
  for (const ToolProblem& p : problems) {
    rows.emplace_back(p.weight, p.text, p.file, p.line, p.citeKey, p.entryKey);
  }
  return rows;
}

TEST(ToolLogsTest, BibtexProblemsOfARealRun) {
  std::string text = Read(kCorpus + "/bibtex/main.blg");
  const uint16_t W = TEX_WEIGHT_WARNING, E = TEX_WEIGHT_ERROR;
  std::vector<Row> expected = {
      {E, "I was expecting a `,' or a `}'---line 15 of file refs.bib", "dir/refs.bib", 15, "", ""},
      {W, "Warning--I didn't find a database entry for \"nosuchkey\"", "", 0, "nosuchkey", ""},
      {W, "Warning--to sort, need author or key in broken", "", 0, "", "broken"},
      {W, "Warning--empty author in broken", "", 0, "", "broken"},
      {W, "Warning--empty title in broken", "", 0, "", "broken"},
      {W, "Warning--empty journal in broken", "", 0, "", "broken"},
      {W, "Warning--empty year in broken", "", 0, "", "broken"},
      {W, "Warning--empty journal in nojournal", "", 0, "", "nojournal"},
  };
  EXPECT_EQ(Rows(ReadBibtexLog(text, "dir/")), expected);
  EXPECT_EQ(BibtexDatabases(text, "dir/"), std::vector<std::string>{"dir/refs.bib"});

  std::string file;
  uint32_t line = 0, column = 0;
  std::vector<std::string> bib = {kCorpus + "/bibtex/refs.bib"};
  // ASSERT, because the line checked next means nothing after a failed search.
  ASSERT_TRUE(FindDatabaseEntry("nojournal", bib, &file, &line));
  EXPECT_EQ(line, 8u);
  EXPECT_FALSE(FindDatabaseEntry("knuth", bib, &file, &line));
  ASSERT_TRUE(FindCitation("nosuchkey", {kCorpus + "/bibtex/main.tex"}, &file, &line, &column));
  EXPECT_EQ(line, 5u);
  EXPECT_EQ(column, 14u);
}

// A warning the next line places, and the forms of \cite a key hides in.
TEST(ToolLogsTest, WarningsPlacedByTheNextLineAndCitationForms) {
  std::string text =
      "This is BibTeX, Version 0.99d\n"
      "Warning--I'm ignoring a's extra \"year\" field\n"
      "--line 7 of file refs.bib\n"
      "I found no \\citation commands---while reading file main.aux\n";
  EXPECT_EQ(Rows(ReadBibtexLog(text, "")),
            (std::vector<Row>{
                {TEX_WEIGHT_WARNING,
                 "Warning--I'm ignoring a's extra \"year\" field --line 7 of file "
                 "refs.bib",
                 "refs.bib", 7, "", ""},
                {TEX_WEIGHT_ERROR, "I found no \\citation commands---while reading file main.aux",
                 "", 0, "", ""}}));
  TempDir dir;
  dir.Write("a.tex", "x \\citep[p.~3]{one, two}\n% \\cite{three}\n\\nocite{keytwo}\n");
  std::string file;
  uint32_t line = 0, column = 0;
  // Lines count from 1 but columns from 0: in the first line the brace stands at 14, `one' at 15
  // and `two' at 20. Neither the optional argument nor the blank after the comma may hide the key.
  ASSERT_TRUE(FindCitation("two", {dir.File("a.tex")}, &file, &line, &column));
  EXPECT_EQ(line, 1u);
  EXPECT_EQ(column, 20u);
  ASSERT_TRUE(FindCitation("keytwo", {dir.File("a.tex")}, &file, &line, &column));
  EXPECT_EQ(line, 3u);
  // Keys match whole: `tw' begins `two' and lies inside `keytwo', yet neither counts.
  EXPECT_FALSE(FindCitation("tw", {dir.File("a.tex")}, &file, &line, &column));
}

TEST(ToolLogsTest, MakeindexProblemsOfARealRun) {
  std::string text = Read(kCorpus + "/index/main.ilg");
  EXPECT_EQ(Rows(ReadMakeindexLog(text, "dir/")),
            (std::vector<Row>{
                {TEX_WEIGHT_ERROR,
                 "!! Input index error (file = main.idx, line = 2): -- Extra `@' at position 8 of "
                 "first argument.",
                 "dir/main.idx", 2, "", ""},
                {TEX_WEIGHT_WARNING,
                 "## Warning (input = main.idx, line = 4; output = main.ind, line = 7): -- "
                 "Conflicting entries: multiple encaps for the same page under same key.",
                 "dir/main.idx", 4, "", ""}}));
}

TEST(ToolLogsTest, FilesThatAreNoTranscriptsGiveNothing) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(29);
  std::string binary;
  for (int i = 0; i < 100000; ++i) binary += static_cast<char>(random());
  // Keep the order: inputs[4], the warning without a header, is picked by its index below.
  const std::string inputs[] = {
      "",
      binary,
      "This is BibTeX" + binary,
      "This is makeindex" + binary,
      "Warning--I didn't find a database entry for \"x\"\n",  // no header
      Read(kCorpus + "/bibtex/main.tex"),
  };
  // Noise behind a header may be taken for messages, so the loop asks only that no text outgrows
  // its input.
  for (const std::string& input : inputs) {
    for (const ToolProblem& p : ReadBibtexLog(input, "")) EXPECT_LE(p.text.size(), input.size());
    for (const ToolProblem& p : ReadMakeindexLog(input, "")) EXPECT_LE(p.text.size(), input.size());
  }
  EXPECT_TRUE(ReadBibtexLog(inputs[4], "").empty());
  EXPECT_TRUE(ReadMakeindexLog(Read(kCorpus + "/bibtex/main.blg"), "").empty());

  // Too large to be a transcript, or no file at all.
  TempDir dir;
  // One byte over the limit; the cast comes first so that the sum is made in size_t.
  dir.Write("huge.blg", std::string(static_cast<size_t>(kToolLogMax) + 1, 'x'));
  std::string text;
  EXPECT_FALSE(ReadToolLog(dir.File("huge.blg"), &text));
  EXPECT_FALSE(ReadToolLog(dir.path(), &text));
  EXPECT_FALSE(ReadToolLog(dir.File("none.blg"), &text));
}

}  // namespace
