// The writing aids on the screen: the completion list at the cursor, the
// outline dialog, the word count box and the spell-checking dialog with
// the real hunspell, driven by scripted keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/console/bios_keys.h"
#include "core/varstore.h"
#include "editor/view.h"
#include "shell/completion_popup.h"
#include "shell/editor_settings.h"
#include "shell/outline_dialog.h"
#include "shell/spell_dialog.h"
#include "shell/word_count_box.h"
#include "storage/buffer.h"
#include "storage/temp_files.h"
#include "storage/undo.h"
#include "storage/virtual_file.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/temp_dir.h"
#include "writing/spell_checker.h"

namespace {

// Each test queues its keys and checks on the console first and then runs the command, because the
// command reads the script until its list or dialog closes. The lambdas given to Then look at the
// screen while the dialog is still up. What is left in the buffer is compared through State(),
// where | marks the cursor.
class WritingAids : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    dir.Write("refs.bib",
              "@book{knuth1984, author={Donald E. Knuth}, year=1984, title={The TeXbook}}\n"
              "@book{knight2001, author={K. Night}, year=2001}\n"
              "@misc{lamport, author={L. Lamport}}\n");
    // The buffer gets a name in the same directory as refs.bib, which is how \bibliography{refs}
    // finds the file. Nothing writes paper.tex to disk here.
    ASSERT_TRUE(SetBufferName(dir.File("paper.tex").c_str()));
  }
  void TearDown() override {
    // The personal dictionary is a global path that Spelling points into dir, so it is emptied
    // before the next test runs with another directory.
    SpellPersonalDictionary.clear();
    EditorFixture::TearDown();
  }
  // The text must lie within one row; a phrase that wraps onto the next row is not found.
  bool ScreenShows(const std::string& text) const {
    for (int y = 0; y < console.Rows(); ++y) {
      if (Row(y).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The colour of the first cell showing text, or -1.
  int ColourOf(const std::string& text) const {
    // The topmost row wins, and within it the leftmost match. Callers put spaces around a title so
    // that they hit the list entry and not the same word elsewhere.
    for (int y = 0; y < console.Rows(); ++y) {
      size_t x = Row(y).find(text);
      if (x != std::string::npos) return console.Attribute(static_cast<int>(x), y);
    }
    return -1;
  }
  // A menu command as the dispatcher runs it: one undo step.
  void Command(int (*command)(int)) {
    // The cursor column is handed over before the command moves the cursor.
    UndoBeginCommand(View.cursorColumn);
    command(0);
    UndoEndCommand();
  }

  TempDir dir;
};

TEST_F(WritingAids, CompletionListNarrowsAsYouTypeAndEnterInserts) {
  SetState("\\bibliography{refs}\nsee \\cite{kn|");
  console.Then([&] {
    // The prefix kn fits knight2001 and knuth1984 but not lamport. The padding after the names is
    // part of the text sought, so the alignment of the second column is checked as well.
    EXPECT_TRUE(ScreenShows("knight2001  K. Night, 2001"));
    EXPECT_TRUE(ScreenShows("knuth1984   Donald E. Knuth, 1984: The TeXbook"));
    EXPECT_FALSE(ScreenShows("lamport"));
  });
  // The prefix is now knu, which leaves knuth1984 as the one match for the Enter that follows.
  console.Keys("u").Then([&] { EXPECT_FALSE(ScreenShows("knight2001")); });
  console.Key(KEY_RETURN);
  Command(CompleteCommand);
  // The text had no closing brace, so the command adds one and puts the cursor behind it.
  EXPECT_EQ(State(), "\\bibliography{refs}\nsee \\cite{knuth1984}|");
  EXPECT_FALSE(ScreenShows("Donald E. Knuth"));
}

TEST_F(WritingAids, EscKeepsTheTextAndEndCompletesAtOnce) {
  SetState("\\bibliography{refs}\n\\cite{k|}");
  // Moving the bar before Esc shows that a selection alone does not change the text.
  console.Key(KEY_DOWN).Key(KEY_ESC);
  Command(CompleteCommand);
  EXPECT_EQ(State(), "\\bibliography{refs}\n\\cite{k|}");
  // Chosen with the arrows; the brace that is there already stays alone.
  console.Key(KEY_DOWN).Key(KEY_RETURN);
  Command(CompleteCommand);
  EXPECT_EQ(State(), "\\bibliography{refs}\n\\cite{knuth1984|}");

  // A name the cursor stands in is replaced whole.
  SetState("\\bibliography{refs}\n\\cite{kn|uht, x}");
  // The letters before the cursor do the filtering: kn still offers both keys, while the whole
  // word knuht would fit neither. Down moves from knight2001 to knuth1984, and the uht behind the
  // cursor goes away with the replacement.
  console.Key(KEY_DOWN).Key(KEY_RETURN);
  Command(CompleteCommand);
  EXPECT_EQ(State(), "\\bibliography{refs}\n\\cite{knuth1984|, x}");

  SetState("\\begin{itemize}\n\\begin{center}\\end{center}\n\\end{|");
  // No key is queued, because a single candidate is inserted without a list. The center
  // environment is already closed, so itemize is the one still open.
  Command(CompleteCommand);
  EXPECT_EQ(State(), "\\begin{itemize}\n\\begin{center}\\end{center}\n\\end{itemize}|");
}

TEST_F(WritingAids, UnsavedLabelsAreOfferedAndNothingToCompleteIsSaid) {
  SetState("\\section{A}\\label{sec:new}\nsee \\ref{sec|");
  // The label exists in the buffer's text and in no file, so finding it shows that the buffer
  // itself is searched.
  console.Then([&] { EXPECT_TRUE(ScreenShows("sec:new")); }).Key(KEY_RETURN);
  Command(CompleteCommand);
  EXPECT_EQ(State(), "\\section{A}\\label{sec:new}\nsee \\ref{sec:new}|");
  // A buffer without a file completes its own labels.
  SetBufferPseudoName("<untitled>");
  BufferFlags |= BUF_PSEUDO_FILE;
  SetState("\\label{own}\n\\ref{o|");
  // Set once more after SetState, so that the flag is on when the command runs.
  BufferFlags |= BUF_PSEUDO_FILE;
  console.Key(KEY_RETURN);
  Command(CompleteCommand);
  EXPECT_EQ(State(), "\\label{own}\n\\ref{own}|");
  SetState("plain |text");
  // Without a list there is no key to wait for; the answer is a message on the bottom row.
  Command(CompleteCommand);
  EXPECT_NE(Row(console.Rows() - 1).find("Nothing to complete here"), std::string::npos);
}

TEST_F(WritingAids, AnotherOpenFilesUnsavedTextCountsInsteadOfTheDisk) {
  // other.tex is open in slot 1 with an edit its file does not have yet.
  SetTempDirectory(dir.path().c_str());
  dir.Write("other.tex", "\\label{other:disk}\n");
  currentSlot = 1;
  SetState("\\label{other:unsaved}");
  ASSERT_TRUE(SetBufferName(dir.File("other.tex").c_str()));
  // The slot's path is stored at kVarSlotPath plus the slot number, here 1, and it is the same
  // full path that \input{other} leads to from paper.tex.
  VarSetString(kVarSlotPath + 1, dir.File("other.tex").c_str());
  // This puts the text of slot 1 into its virtual file, the one place that holds other:unsaved
  // once slot 0 takes over the buffer.
  ASSERT_TRUE(SaveVirtualFile());

  currentSlot = 0;
  ASSERT_TRUE(SetBufferName(dir.File("paper.tex").c_str()));
  VarSetString(kVarSlotPath + 0, dir.File("paper.tex").c_str());
  SetState("\\input{other}\n\\ref{other|");
  // The prefix other fits both labels, so Enter on the first entry would insert other:disk if the
  // file on disk were read.
  console.Key(KEY_RETURN);
  Command(CompleteCommand);
  SetTempDirectory("");
  EXPECT_EQ(State(), "\\input{other}\n\\ref{other:unsaved}|");
}

TEST_F(WritingAids, AVeryLongListShowsItsFirstPartAndTypingNarrowsIt) {
  std::string bib;
  for (int i = 0; i < 6000; ++i) bib += "@misc{k" + std::to_string(i) + ", year=2000}\n";
  dir.Write("many.bib", bib);
  SetState("\\bibliography{many}\n\\cite{k|");
  console.Then([&] {
    EXPECT_NE(Row(console.Rows() - 1).find("The first 5000 of 6000 names"), std::string::npos);
  });
  // k5999 is the last name in file order and the 5556th in alphabetical order (k0, then 1111 names
  // for each leading digit from 1 to 5). Either way it lies beyond the first 5000, so narrowing
  // has to search the full set and not just the part on show.
  console.Keys("5999").Key(KEY_RETURN);
  Command(CompleteCommand);
  EXPECT_EQ(State(), "\\bibliography{many}\n\\cite{k5999}|");
}

TEST_F(WritingAids, NamesBeyondAsciiAreInsertedInTheBuffersCodePage) {
  dir.Write("other.tex", "\\label{caf\xC3\xA9}\n");
  SetState("\\input{other}\n\\ref{caf|");
  console.Key(KEY_RETURN);
  Command(CompleteCommand);
  // The two UTF-8 bytes C3 A9 in the file become the single byte 82 in the buffer.
  EXPECT_EQ(State(), "\\input{other}\n\\ref{caf\x82}|");
}

TEST_F(WritingAids, OutlineSelectsTheCursorsSectionAndGoesToTheChosenEntry) {
  SetState(
      "\\section{One}\ntext\n\\section{Two}\n|\\begin{figure}\\caption{Cat}\\end{figure}\n"
      "\\subsection{Three}");
  // The entries are One, Two, the figure and Three. The cursor stands on the figure's line, yet
  // the bar is on the section around it. Colours are compared with each other, so the test does
  // not depend on particular attribute values.
  console.Then([&] {
    // The cursor's section is the bar's entry.
    EXPECT_NE(ColourOf(" Two "), ColourOf(" One "));
    EXPECT_EQ(ColourOf(" One "), ColourOf("   Three "));
    EXPECT_TRUE(ScreenShows("   Figure: Cat"));
    EXPECT_TRUE(ScreenShows("paper.tex:5"));
  });
  // From Two, one Down reaches the figure and the second reaches Three. The list counts lines from
  // 1 and cursorLine from 0, so paper.tex:5 becomes 4.
  console.Key(KEY_DOWN).Key(KEY_DOWN).Key(KEY_RETURN);
  Command(OutlineCommand);
  EXPECT_EQ(View.cursorLine, 4u);
  EXPECT_EQ(View.cursorColumn, 0);
}

TEST_F(WritingAids, OutlineGoesIntoAnIncludedFile) {
  SetTempDirectory(dir.path().c_str());
  dir.Write("paper.tex", "\\section{Main}\n\\input{other}\n");
  dir.Write("other.tex", "text\nmore\n\\section{Other}\n");
  // The slot records where the main file lies before the outline switches the buffer to another
  // one.
  VarSetString(kVarSlotPath + 0, dir.File("paper.tex").c_str());
  currentSlot = 0;
  SetState("|\\section{Main}\n\\input{other}");
  console.Then([&] { EXPECT_TRUE(ScreenShows("other.tex:3")); }).Key(KEY_DOWN).Key(KEY_RETURN);
  Command(OutlineCommand);
  // Enter on an entry of the included file loads that file into the buffer; other.tex:3 is
  // cursorLine 2 there.
  EXPECT_EQ(std::string(BufferFullName()), dir.File("other.tex"));
  EXPECT_EQ(View.cursorLine, 2u);
  SetTempDirectory("");
}

TEST_F(WritingAids, WordCountShowsTheFileAndTheProject) {
  dir.Write("part.tex", "\\section{Part two} three more words $x$\n");
  SetState("\\begin{document}\nOne two \\emph{three}. % four\n\\input{part}\n|\\end{document}");
  console.Then([&] {
    // The file has One, two and three; the command name emph and the comment word four do not
    // count. part.tex adds two heading words and three more, which makes 8, and $x$ counts as a
    // formula and not as a word.
    EXPECT_TRUE(ScreenShows("Words                        3         8"));
    EXPECT_TRUE(ScreenShows("  in headings                0         2"));
    EXPECT_TRUE(ScreenShows("Inline formulas              0         1"));
    EXPECT_TRUE(ScreenShows("(the project has 2 files)"));
  });
  // Enter closes the box; the checks above have run by then.
  console.Key(KEY_RETURN);
  Command(WordCountCommand);
}

// Tests that need an installed dictionary. Without one they are skipped from SetUp, after the base
// class has been set up, so that TearDown still finds a complete fixture.
class Spelling : public WritingAids {
 protected:
  void SetUp() override {
    WritingAids::SetUp();
    if (InstalledDictionaries().empty()) GTEST_SKIP() << "no hunspell dictionary";
    VarSetString(kVarSpellDictionary, "en_US");
    // Added words go to a file in the temporary directory, not to the personal dictionary of
    // whoever runs the tests.
    SpellPersonalDictionary = dir.File("words.dic");
  }
};

TEST_F(Spelling, ReplaceAllAddAndSkipWithTheRealHunspell) {
  SetState(
      "|A tset of \\textbf{tset} \\label{tset}.\n"
      "Penwrightish is tset here $tset$ and Penwrightish\n"
      "the end");
  // The first tset: the suggestions are shown, the word is marked.
  console.Then([&] {
    EXPECT_TRUE(ScreenShows("Unknown word: tset"));
    EXPECT_TRUE(BufferFlags & BUF_MARK_ACTIVE);
    // In "A tset" the word starts at column 2 and its four letters end at column 6, so mark and
    // cursor enclose it.
    EXPECT_EQ(View.markColumn, 2);
    EXPECT_EQ(View.cursorColumn, 6);
  });
  // "test" is chosen where this hunspell suggests it.
  SpellChecker checker;
  std::vector<Misspelling> misses;
  // The order of suggestions depends on the installed dictionary. A checker of the test's own asks
  // for the same word first, and the position of "test" in its answer gives the number of Down
  // keys.
  ASSERT_EQ(checker.Start("en_US", ""), SpellStatus::OK);
  ASSERT_EQ(checker.Check("tset", &misses), SpellStatus::OK);
  ASSERT_EQ(misses.size(), 1u);
  const std::vector<std::string>& offered = misses[0].suggestions;
  auto test = std::find(offered.begin(), offered.end(), "test");
  ASSERT_NE(test, offered.end());
  for (auto it = offered.begin(); it != test; ++it) console.Key(KEY_DOWN);
  console.Then([&] { EXPECT_TRUE(ScreenShows("test")); });
  // Alt+A replaces this tset and the later ones in running text without asking again, so the next
  // question is about Penwrightish. The label's argument and the formula are not prose and keep
  // their tset.
  console.Key(BiosAltKey('a'));
  // Penwrightish: added; its second place is not asked about again.
  console.Then([&] { EXPECT_TRUE(ScreenShows("Unknown word: Penwrightish")); });
  // Alt+D adds the word to the personal dictionary. Nothing unknown is left after that, so the run
  // ends without a further key.
  console.Key(BiosAltKey('d'));
  Command(SpellCheckCommand);
  EXPECT_EQ(State(),
            "A test of \\textbf{test} \\label{tset}.\n"
            "Penwrightish is test| here $tset$ and Penwrightish\n"
            "the end");
  EXPECT_NE(dir.Read("words.dic").find("Penwrightish"), std::string::npos);
  // One Undo takes the whole run back.
  UndoOnce();
  EXPECT_EQ(State(),
            "|A tset of \\textbf{tset} \\label{tset}.\n"
            "Penwrightish is tset here $tset$ and Penwrightish\n"
            "the end");
}

TEST_F(Spelling, StopEndsTheRunAndAMissingDictionaryIsNamed) {
  // From the cursor on: the first word is not asked about.
  SetState("wrnog |wrnog wrnog wrnog");
  // The words start at columns 0, 6, 12 and 18 and the cursor is at 6, so the second word comes
  // first. Alt+S skips just this place, and the same word is asked about again at column 12.
  console.Then([&] { EXPECT_EQ(View.markColumn, 6); }).Key(BiosAltKey('s'));
  console.Then([&] { EXPECT_EQ(View.markColumn, 12); }).Key(BiosAltKey('t'));
  Command(SpellCheckCommand);
  // Alt+T leaves the cursor behind the word in question, and the mark that showed it is taken off.
  EXPECT_EQ(State(), "wrnog wrnog wrnog| wrnog");
  EXPECT_FALSE(BufferFlags & BUF_MARK_ACTIVE);

  VarSetString(kVarSpellDictionary, "xx_NOWHERE");
  Command(SpellCheckCommand);
  EXPECT_TRUE(BoxSaid("cannot open the dictionary 'xx_NOWHERE'")) << lastBox;
}

// Built on WritingAids and not on Spelling, so that it also runs on a machine without
// dictionaries.
TEST_F(WritingAids, WithoutHunspellTheBoxNamesThePackages) {
  // PATH is copied into a string because setenv may invalidate the pointer getenv returned. It now
  // names a directory without a hunspell program, and it is put back before the checks.
  std::string path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", dir.path().c_str(), 1);
  SetState("|wrnog");
  Command(SpellCheckCommand);
  setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(BoxSaid("Install the packages hunspell and hunspell-en-us")) << lastBox;
  EXPECT_EQ(State(), "|wrnog");
}

TEST_F(Spelling, EditorSettingsChooseTheDictionaryAndComments) {
  // With the variable removed the dialog starts at "(language)", so a single Down selects the
  // first installed dictionary.
  VarSet(kVarSpellDictionary, nullptr, 0);
  std::vector<std::string> installed = InstalledDictionaries();
  console.Then([&] {
    EXPECT_TRUE(ScreenShows("Dictionary:"));
    EXPECT_TRUE(ScreenShows("(language)"));
    EXPECT_TRUE(ScreenShows("Check Comments"));
  });
  // Alt+Y goes to the dictionary field and Alt+N switches on the checking of comments; Enter
  // stores both.
  console.Key(BiosAltKey('y')).Key(KEY_DOWN).Key(BiosAltKey('n')).Key(KEY_RETURN);
  EditorSettingsDialog();
  EXPECT_EQ(std::string(VarGetString(kVarSpellDictionary)), installed[0]);
  EXPECT_TRUE(VarGetWord(kVarSpellFlags) & SPELL_COMMENTS);
  EXPECT_EQ(SpellDictionaryInUse(), installed[0]);

  // Comments are checked now.
  SetState("|% a comnent\nfine");
  console.Then([&] { EXPECT_TRUE(ScreenShows("Unknown word: comnent")); }).Key(BiosAltKey('t'));
  Command(SpellCheckCommand);
}

}  // namespace
