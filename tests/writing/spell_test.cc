/*
 * Follows a LaTeX line on its way to a list of misspelled words. SpellCheckedText blanks what is
 * not running text without moving a column, and SpellChecker has a separate program judge what is
 * left, so a reported column fits the original line. A SpellLineState carries open math or
 * verbatim from one line to the next. Tests that need real dictionaries are skipped where none is
 * installed; failures are played by small shell scripts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "latex/tex_text.h"
#include "tests/support/temp_dir.h"
#include "writing/spell_checker.h"
#include "writing/spell_text.h"

namespace {

TEST(SpellText, OnlyTheWordsOfTheTextRemain) {
  // What is left of each line, with its columns kept.
  struct Case {
    const char* line;
    // Compared after Squeeze, so the blanks left by removed commands don't count. The braces
    // around an argument that is text stay.
    const char* kept;
  };
  const Case cases[] = {
      {"A \\textbf{bold} word", "A {bold} word"},
      {"see \\ref{sec:intro} and \\cite[p.~3]{knuthh}", "see and"},
      {"\\begin{figure}[htb] text", "text"},
      {"math $x_{abc}$ here \\(qq\\)", "math here"},
      {"50\\% off % comment wrds", "50 off"},
      {"\\href{http://x.y}{link text}", "{link text}"},
      {"\\verb|wrds| \\includegraphics[width=2cm]{a/pictur.png} ok", "ok"},
  };
  for (const Case& c : cases) {
    SpellLineState state;
    std::string kept = SpellCheckedText(c.line, &state, false);
    // Equal length is what keeps the columns, and the loop below relies on it to index both
    // strings.
    ASSERT_EQ(kept.size(), std::string(c.line).size()) << c.line;
    for (size_t i = 0; i < kept.size(); ++i) {
      if (kept[i] != ' ') {
        EXPECT_EQ(kept[i], c.line[i]) << c.line;
      }
    }
    EXPECT_EQ(Squeeze(kept), c.kept) << c.line;
    // Nothing may stay open at the end of these lines, or the next line would be blanked too.
    EXPECT_TRUE(state.until.empty()) << c.line;
  }
  SpellLineState comments;
  EXPECT_EQ(SpellCheckedText("x % wrds", &comments, true), "x % wrds");
}

TEST(SpellText, MathAndVerbatimAcrossLines) {
  std::vector<std::string> lines = {"before \\[ a", "bb \\] after", "\\begin{verbatim} vv", "ww",
                                    "\\end{verbatim}end"};
  std::vector<std::string> kept;
  SpellLineState state;
  // One state serves all the lines in order; a fresh one per line would let bb and ww through as
  // text.
  for (const std::string& line : lines) kept.push_back(SpellCheckedText(line, &state, false));
  EXPECT_EQ(kept, (std::vector<std::string>{"before     ", "      after", "                   ",
                                            "  ", "              end"}));
}

class Hunspell : public ::testing::Test {
 protected:
  // A skip or a failed ASSERT here also keeps the test body from running, so no test uses a
  // checker that did not start.
  void SetUp() override {
    if (InstalledDictionaries().empty()) GTEST_SKIP() << "no hunspell dictionary installed";
    ASSERT_EQ(checker.Start("en_US", dir.File("personal.dic")), SpellStatus::OK);
  }
  std::vector<std::string> Words(const std::string& line) {
    SpellLineState state;
    std::vector<Misspelling> misses;
    // EXPECT rather than ASSERT, since a fatal assertion can only stand in a function returning
    // void.
    EXPECT_EQ(checker.Check(SpellCheckedText(line, &state, false), &misses), SpellStatus::OK);
    std::vector<std::string> words;
    for (const Misspelling& m : misses) words.push_back(m.word + "@" + std::to_string(m.column));
    return words;
  }

  // Declared before the checker and so destroyed after it: the folder of the personal dictionary
  // outlives its user.
  TempDir dir;
  SpellChecker checker;
};

TEST_F(Hunspell, OnlyRealWordsOutsideCommandsAreOffered) {
  // The column counts from 0 in the original line: 7 characters of "Ths is " and 8 of "\textbf{"
  // put wrnog at 15.
  EXPECT_EQ(Words("Ths is \\textbf{wrnog} \\label{sec:mispeled} \\cite{knuthh} $qqx$ text."),
            (std::vector<std::string>{"Ths@0", "wrnog@15"}));
  SpellLineState state;
  std::vector<Misspelling> misses;
  ASSERT_EQ(checker.Check("a tset", &misses), SpellStatus::OK);
  ASSERT_EQ(misses.size(), 1u);
  EXPECT_NE(std::find(misses[0].suggestions.begin(), misses[0].suggestions.end(), "test"),
            misses[0].suggestions.end());
}

TEST_F(Hunspell, AddedWordsAreKeptInThePersonalDictionary) {
  EXPECT_EQ(Words("Penwrightish works"), (std::vector<std::string>{"Penwrightish@0"}));
  ASSERT_EQ(checker.Add("Penwrightish"), SpellStatus::OK);
  EXPECT_EQ(Words("Penwrightish works"), std::vector<std::string>{});
  checker.Stop();
  // Read after Stop, so the word is required in the file once the checker has ended, not as soon
  // as Add returns.
  EXPECT_NE(dir.Read("personal.dic").find("Penwrightish"), std::string::npos);
}

TEST(SpellChecker, MissingBrokenOrGarbageProgramsGiveAReason) {
  TempDir dir;
  SpellChecker checker;
  // The silent script sleeps for 30 seconds, so its Check can only fail in good time through this
  // limit.
  checker.timeoutMs = 1000;
  EXPECT_EQ(checker.Start("en_US", "", dir.File("no-such-program")), SpellStatus::NOT_INSTALLED);
  if (!InstalledDictionaries().empty()) {
    EXPECT_EQ(checker.Start("xx_NONE", "", "hunspell"), SpellStatus::NO_DICTIONARY);
  }
  // A program that greets and then answers nonsense, or dies.
  dir.Write("garbage", "#!/bin/sh\necho '@(#) fake'\nwhile read l; do echo 'what?'; done\n");
  dir.Write("dies", "#!/bin/sh\necho '@(#) fake'\nread l; read l; exit 3\n");
  dir.Write("silent", "#!/bin/sh\necho '@(#) fake'\nsleep 30\n");
  // One whose word list ends in a crash: the list is not taken for whole.
  dir.Write(
      "crashes",
      "#!/bin/sh\nif [ \"$1\" = -a ]; then echo '@(#) fake'; while read l; do echo; done; fi\n"
      "cat >/dev/null\necho wrds\nkill -SEGV $$\n");
  ASSERT_EQ(std::system(("chmod +x " + dir.File("crashes")).c_str()), 0);
  ASSERT_EQ(checker.Start("en_US", "", dir.File("crashes")), SpellStatus::OK);
  std::set<std::string> words;
  // Called without -a, the script prints a believable word and then kills itself. The result must
  // be FAILED despite that output.
  EXPECT_EQ(checker.MisspelledWords({"a wrds"}, &words), SpellStatus::FAILED);
  for (const char* name : {"garbage", "dies", "silent"}) {
    std::string program = dir.File(name);
    ASSERT_EQ(std::system(("chmod +x " + program).c_str()), 0);
    // Each script greets properly, so Start succeeds and the trouble shows only in Check. The
    // checker is started again each round without a Stop between.
    ASSERT_EQ(checker.Start("en_US", "", program), SpellStatus::OK) << name;
    std::vector<Misspelling> misses;
    EXPECT_EQ(checker.Check("a tset", &misses), SpellStatus::FAILED) << name;
    // A second call after the failure must report it again.
    EXPECT_EQ(checker.Check("again", &misses), SpellStatus::FAILED) << name;
  }
}

TEST(SpellChecker, DefaultDictionaryFollowsTheLanguage) {
  std::vector<std::string> installed = InstalledDictionaries();
  if (installed.empty()) GTEST_SKIP();
  EXPECT_EQ(DefaultDictionary((installed[0] + ".UTF-8").c_str()), installed[0]);
  // C names no language, yet some installed dictionary must still be chosen.
  EXPECT_FALSE(DefaultDictionary("C.UTF-8").empty());
}

}  // namespace
