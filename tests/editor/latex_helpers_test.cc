// The LaTeX helpers typed into a real buffer: each case gives the state
// before, the keys, the state after and what the message line says; one
// Undo must bring back the text exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/balance_scan.h"
#include "editor/current_line.h"
#include "editor/editor_event.h"
#include "editor/environment_table.h"
#include "editor/group_commands.h"
#include "editor/view.h"
#include "help/context.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/message_line.h"

namespace {

// The shift state travels beside the key code because the code alone cannot tell some keys apart:
// kShiftCtrlB has the code of ctrl+b. Left out, it is 0.
struct Stroke {
  KeyCode key;
  uint16_t shift = 0;
};

// In the states | is the cursor and ^ the mark. The two optional checks treat null differently:
// without a message the message line is not looked at, but without a box the case fails if one
// appears.
struct Case {
  const char* name;
  uint16_t flags;  // BUF_AUTO_INDENT, BUF_OVERWRITE, BUF_READ_ONLY
  const char* before;
  std::vector<Stroke> keys;
  const char* after;
  const char* message = nullptr;  // the start of the message line
  const char* box = nullptr;      // a message box the keys raise
};

Stroke Ctrl(char c) {
  return {BiosCtrlLetter(c)};
}
// The cast keeps a character above 127 from being widened as a negative number where char is
// signed.
Stroke Letter(char c) {
  return {BiosKeyForChar(static_cast<uint8_t>(c))};
}
const Stroke kShiftCtrlB{BiosCtrlLetter('b'), SHIFT_LEFT | SHIFT_CTRL};
const Stroke kAltI{0x1700, SHIFT_ALT};
const Stroke kCtrlX = Ctrl('x');
const Stroke kCtrlI = Ctrl('i');

constexpr uint16_t kAutoIndent = BUF_AUTO_INDENT;

class LatexHelpersTest : public EditorFixture {
 protected:
  // Sets the buffer up, queues the case's keys, lets one Run handle them and compares the outcome.
  // The view settings and flags are applied after SetState and before the first key.
  void RunCase(const Case& c) {
    SCOPED_TRACE(c.name);
    // Only a leading ^ is recognised here. A state whose mark stands behind the cursor, such as
    // "|Euler^ said", would pass false, so it has a test of its own.
    SetState(c.before, c.before[0] == '^');
    View.tabWidth = 8;
    View.wrapColumn = 0;
    BufferFlags |= c.flags;
    // Holds the text alone, without cursor or mark, since that is what the Undo at the end is
    // measured against.
    std::vector<std::string> original = Lines();
    boxes = 0;
    for (const Stroke& s : c.keys) console.Key(s.key, s.shift);
    Run();
    EXPECT_EQ(State(), c.after);
    if (c.message) {
      // Compares just the start of the row. Expected texts that end in blanks, such as "(1):(x  ",
      // also check that nothing follows directly.
      EXPECT_EQ(Row(24).substr(0, std::string(c.message).size()), c.message);
    }
    if (c.box) {
      EXPECT_EQ(boxes, 1);
      EXPECT_TRUE(BoxSaid(c.box)) << lastBox;
    } else {
      EXPECT_EQ(boxes, 0) << lastBox;
    }
    // The flag is taken off so that it has no part in the Undo. Cases whose keys change nothing
    // come through here too: for them an Undo must leave the text as it is.
    BufferFlags &= ~BUF_READ_ONLY;
    UndoOnce();
    EXPECT_EQ(Lines(), original) << "one Undo restores the text";
  }
  // The list should be written inside the call when a case takes c_str() of a temporary string, as
  // "a full line" does. Such strings live until the end of the full expression, which covers this
  // loop but not a list stored beforehand.
  void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) RunCase(c);
  }
};

TEST_F(LatexHelpersTest, CloseGroupInsertsTheCloserOfTheInnermostOpenGroup) {
  // That case's line is "(" and 248 x's, 249 characters, so there is no room for even a
  // one-character closer: the text stays and a box appears.
  LineLengthLimit = 249;  // "a full line" meets the limit
  RunCases({
      {"an itemize list",
       0,
       "\\begin{itemize}\n\\item a|",
       {kCtrlX},
       "\\begin{itemize}\n\\item a\\end{itemize}|",
       "(1):\\begin{itemize}  "},
      {"a section title", 0, "\\section{Intro|", {kCtrlX}, "\\section{Intro}|", "(1):{Intro  "},
      {"a function's argument", 0, "f(x|", {kCtrlX}, "f(x)|", "(1):(x  "},
      {"a bracket after closed groups",
       0,
       "[a {b} (c)\n\\item x|",
       {kCtrlX},
       "[a {b} (c)\n\\item x]|",
       "(1):[a {b} (c)"},
      {"the inner of two environments",
       0,
       "\\begin{document}\n\\begin{center}\n\\begin{quote}x\\end{quote}\n|",
       {kCtrlX},
       "\\begin{document}\n\\begin{center}\n\\begin{quote}x\\end{quote}\n\\end{center}|",
       "(2):\\begin{center}"},
      {"groups that do not pair",
       0,
       "\\begin{a} x \\end{b} |",
       {kCtrlX},
       "\\begin{a} x \\end{b} |",
       "(1): Non matching levels: \\begin{a} x \\end{b}  "},
      {"a brace closed by a bracket", 0, "{a]|", {kCtrlX}, "{a]|", "(1): Non matching levels: {a]"},
      {"balanced text",
       0,
       "\\section{A} (b) [c]\n\\begin{x}\\end{x}|",
       {kCtrlX},
       "\\section{A} (b) [c]\n\\begin{x}\\end{x}|",
       "No unbalanced characters found."},
      {"only the text left of the cursor counts",
       0,
       "a|{b",
       {kCtrlX},
       "a|{b",
       "No unbalanced characters found."},
      {"a parenthesis in a comment",
       0,
       "f(x) % TODO (later\n|",
       {kCtrlX},
       "f(x) % TODO (later\n|",
       "No unbalanced characters found."},
      {"a group open before a comment",
       0,
       "\\section{A % (\n|",
       {kCtrlX},
       "\\section{A % (\n}|",
       "(1):{A "},
      {"an escaped percent is no comment", 0, "50\\% (of|", {kCtrlX}, "50\\% (of)|", "(1):(of"},
      {"an escaped brace", 0, "\\{ a|", {kCtrlX}, "\\{ a|", "No unbalanced characters found."},
      {"an escaped closing brace", 0, "{ \\} |", {kCtrlX}, "{ \\} }|", "(1):{ \\}"},
      {"display math", 0, "\\[ x2|", {kCtrlX}, "\\[ x2\\]|", "(1):\\[ x2"},
      {"inline math", 0, "\\( a|", {kCtrlX}, "\\( a\\)|", "(1):\\( a"},
      {"a line break with a length",
       0,
       "a \\\\[2pt] b|",
       {kCtrlX},
       "a \\\\[2pt] b|",
       "No unbalanced characters found."},
      {"a line break's open length", 0, "a \\\\[2pt|", {kCtrlX}, "a \\\\[2pt]|", "(1):[2pt"},
      {"a starred environment with an option",
       0,
       "\\begin{figure*}[t]\n|",
       {kCtrlX},
       "\\begin{figure*}[t]\n\\end{figure*}|",
       "(1):\\begin{figure*}[t]"},
      {"an environment with an argument",
       0,
       "\\begin{tabular}{ll}\na & b|",
       {kCtrlX},
       "\\begin{tabular}{ll}\na & b\\end{tabular}|"},
      {"\\begingroup pairs with \\endgroup",
       0,
       "(\\begingroup x\\endgroup|",
       {kCtrlX},
       "(\\begingroup x\\endgroup)|"},
      {"read-only", BUF_READ_ONLY, "(a|", {kCtrlX}, "(a|", nullptr, "Read-only"},
      {"overwrite mode", BUF_OVERWRITE, "(a|bc", {kCtrlX}, "(a)|c"},
      {"a full line",
       0,
       ("(" + std::string(248, 'x') + "|").c_str(),
       {kCtrlX},
       ("(" + std::string(248, 'x') + "|").c_str(),
       nullptr,
       "Line 1 too long"},
  });
}

TEST_F(LatexHelpersTest, InsertItemInsertsTheBodyOfTheOpenEnvironment) {
  RunCases({
      {"itemize", 0, "\\begin{itemize}\n\\item a|", {kCtrlI}, "\\begin{itemize}\n\\item a\\item |"},
      {"the second key", 0, "\\begin{itemize}\n  |", {kAltI}, "\\begin{itemize}\n  \\item |"},
      {"the enclosing list of a closed one",
       0,
       "\\begin{itemize}\n\\item a \\begin{enumerate}\n\\item b\n\\end{enumerate}\n|",
       {kCtrlI},
       "\\begin{itemize}\n\\item a \\begin{enumerate}\n\\item b\n\\end{enumerate}\n\\item |"},
      {"description", 0, "\\begin{description}\n|", {kCtrlI}, "\\begin{description}\n\\item[|]"},
      {"thebibliography",
       0,
       "\\begin{thebibliography}{9}\n|",
       {kCtrlI},
       "\\begin{thebibliography}{9}\n\\bibitem{|}"},
      {"picture", 0, "\\begin{picture}(1,1)\n|", {kCtrlI}, "\\begin{picture}(1,1)\n\\put(|,){}"},
      {"an environment without a body",
       0,
       "\\begin{center}\n|",
       {kCtrlI},
       "\\begin{center}\n|",
       "(1): no item: \\begin{center}  "},
      {"an environment not in the table",
       0,
       "\\begin{itemize*}\n|",
       {kCtrlI},
       "\\begin{itemize*}\n|",
       "(1): no item: \\begin{itemize*}"},
      {"a group that is no environment",
       0,
       "\\begin{itemize}\n\\item {a|",
       {kCtrlI},
       "\\begin{itemize}\n\\item {a|",
       "(2): no item: {a  "},
      {"no open group", 0, "text|", {kCtrlI}, "text|", "No unbalanced characters found."},
  });
}

// A new \item stands at the level of the \item before it in its list, and
// \end{x} at the level of its \begin{x}, however deep the cursor was.
TEST_F(LatexHelpersTest, ItemsAndEndsStandAtTheirListsLevel) {
  const Stroke kReturn{KEY_RETURN};
  // The line is moved only when nothing but blanks stands before the cursor. In the first case the
  // cursor is at column 8 and the earlier \item at column 2, so the new one goes to column 2;
  // after "x " the item is inserted where the cursor is. The end cases do the same with the column
  // of the \begin.
  RunCases({
      {"alt+i lines up with the item before",
       kAutoIndent,
       "\\begin{itemize}\n  \\item a\n        |",
       {kAltI},
       "\\begin{itemize}\n  \\item a\n  \\item |"},
      {"an item of an inner list does not count",
       kAutoIndent,
       "\\begin{itemize}\n  \\item a\n  \\begin{enumerate}\n    \\item b\n  \\end{enumerate}\n      |",
       {kAltI},
       "\\begin{itemize}\n  \\item a\n  \\begin{enumerate}\n    \\item b\n  \\end{enumerate}\n"
       "  \\item |"},
      {"a bibliography's items",
       kAutoIndent,
       "\\begin{thebibliography}{9}\n  \\bibitem{a} A.\n      |",
       {kAltI},
       "\\begin{thebibliography}{9}\n  \\bibitem{a} A.\n  \\bibitem{|}"},
      {"text before the cursor stays",
       kAutoIndent,
       "\\begin{itemize}\n  \\item a\n    x |",
       {kAltI},
       "\\begin{itemize}\n  \\item a\n    x \\item |"},
      {"ctrl+x puts the end under its begin",
       kAutoIndent,
       "  \\begin{itemize}\n    \\item a\n          |",
       {kCtrlX},
       "  \\begin{itemize}\n    \\item a\n  \\end{itemize}|",
       "(1):\\begin{itemize}"},
      {"Return after an item keeps its level",
       kAutoIndent,
       "\\begin{itemize}\n  \\item a|",
       {kReturn},
       "\\begin{itemize}\n  \\item a\n  |"},
      {"ctrl+e puts the end under its begin",
       kAutoIndent,
       "  \\begin{itemize}\n    \\item a\n          |",
       {Ctrl('e'), Letter('i')},
       "  \\begin{itemize}\n    \\item a\n  \\end{itemize}\n  |"},
      {"Return after an end puts it under its begin",
       kAutoIndent,
       "  \\begin{itemize}\n    \\item a\n      \\end{itemize}|",
       {kReturn},
       "  \\begin{itemize}\n    \\item a\n  \\end{itemize}\n  |"},
  });
  // The whole list typed: ctrl+b i, alt+i, Return, alt+i, Return, ctrl+x.
  SetState("|");
  // RunCase left the width at 8. With 2, the line after \begin{itemize} starts at column 2, each
  // Return keeps the level of the item before it, and the final ctrl+x takes the line from column
  // 2 back to 0 for \end{itemize}.
  View.tabWidth = 2;
  BufferFlags |= BUF_AUTO_INDENT;
  for (const Stroke& s : std::vector<Stroke>{Ctrl('b'), Letter('i'), kAltI, Letter('a'), kReturn,
                                             kAltI, Letter('b'), kReturn, kAltI, Letter('c'),
                                             kReturn, kCtrlX}) {
    console.Key(s.key, s.shift);
  }
  Run();
  EXPECT_EQ(State(), "\\begin{itemize}\n  \\item a\n  \\item b\n  \\item c\n\\end{itemize}|");
}

// Indentation goes by tab stops, not by adding a width: with auto-indent and stops every 8
// columns, ctrl+b at column 4 starts the next line at 8, not 12, and ctrl+e at column 12 steps
// back to 8. The block form puts \end in the column of its \begin; its body line is indented
// further only with auto-indent. A key without an environment, such as j or I, leaves the text
// alone.
TEST_F(LatexHelpersTest, EnvironmentCommandsInsertTheChosenEnvironment) {
  RunCases({
      {"ctrl+b i", 0, "|", {Ctrl('b'), Letter('i')}, "\\begin{itemize}\n        |"},
      {"ctrl+b t", 0, "|", {Ctrl('b'), Letter('t')}, "\\begin{tabular}{|}\n"},
      {"ctrl+b p", 0, "|", {Ctrl('b'), Letter('p')}, "\\begin{picture}(|,)\n"},
      {"ctrl+b 5", 0, "|", {Ctrl('b'), Letter('5')}, "\\begin{thebibliography}\n        |"},
      {"ctrl+b with auto-indent",
       kAutoIndent,
       "    |",
       {Ctrl('b'), Letter('c')},
       "    \\begin{center}\n        |"},
      {"ctrl+b j", 0, "ab|", {Ctrl('b'), Letter('j')}, "ab|", " a.tex "},
      {"ctrl+b I: the keys are lowercase", 0, "ab|", {Ctrl('b'), Letter('I')}, "ab|"},
      {"ctrl+b on a read-only buffer",
       BUF_READ_ONLY,
       "|",
       {Ctrl('b'), Letter('i')},
       "|",
       nullptr,
       "Read-only"},
      {"ctrl+e i", 0, "x\n|", {Ctrl('e'), Letter('i')}, "x\n\\end{itemize}\n|"},
      {"ctrl+e with auto-indent steps back",
       kAutoIndent,
       "            |",
       {Ctrl('e'), Letter('i')},
       "        \\end{itemize}\n        |"},
      {"Shift+ctrl+b i at column 4",
       0,
       "    |",
       {kShiftCtrlB, Letter('i')},
       "    \\begin{itemize}\n    |\n    \\end{itemize}"},
      {"Shift+ctrl+b i with auto-indent",
       kAutoIndent,
       "    |",
       {kShiftCtrlB, Letter('i')},
       "    \\begin{itemize}\n        |\n    \\end{itemize}"},
      {"Shift+ctrl+b t",
       0,
       "|\nnext",
       {kShiftCtrlB, Letter('t')},
       "\\begin{tabular}{|}\n\n\\end{tabular}\nnext"},
      {"Shift+ctrl+b j", 0, "|", {kShiftCtrlB, Letter('j')}, "|"},
      {"alt+b, the block's second key", 0, "  |", {{0x3000, SHIFT_ALT}, Letter('c')},
       "  \\begin{center}\n  |\n  \\end{center}"},
  });
}

TEST_F(LatexHelpersTest, TheEnvironmentKeyPromptExplainsItselfAndSkipsTheMouse) {
  SetState("|");
  View.tabWidth = 8;
  // The check runs between the two keys, while the command is still waiting for its second one;
  // after Run the prompt and its help topic are gone.
  console.Key(BiosCtrlLetter('b')).Then([&] {
    EXPECT_EQ(Row(24).substr(0, 36), "F1=Help -- Press the Environment Key");
    EXPECT_EQ(CurrentHelpContext(), HELP_TEXENV);
  });
  // The click is queued ahead of the c. Were it taken as the environment key, the c would not be
  // left to choose center.
  console.Click(5, 5).Key(BiosKeyForChar('c'));
  Run();
  EXPECT_EQ(State(), "\\begin{center}\n        |");
  EXPECT_NE(CurrentHelpContext(), HELP_TEXENV);
}

TEST_F(LatexHelpersTest, WithoutATabWidthTheStatusStillShowsTheNewCursor) {
  SetState("|");
  // With no tab stops to go to, the line after \begin starts at column 0. The status counts from
  // 1, so column 0 of the second line reads (001,00002).
  View.tabWidth = 0;
  console.Key(BiosCtrlLetter('b')).Key(BiosKeyForChar('i'));
  Run();
  EXPECT_EQ(State(), "\\begin{itemize}\n|");
  EXPECT_NE(Row(24).find("cursor=(001,00002)"), std::string::npos) << Row(24);
}

TEST_F(LatexHelpersTest, BlockBuildingDoesNotWrapAndKeepsTheWrapColumn) {
  SetState("    |");
  View.tabWidth = 8;
  // The \begin line is 4 blanks and 23 characters, 27 in all, well past column 10, so it would be
  // broken if wrapping applied while the block is built. RunCase cannot show this because it sets
  // the wrap column to 0.
  View.wrapColumn = 10;
  console.Key(kShiftCtrlB.key, kShiftCtrlB.shift).Key(BiosKeyForChar('5'));
  Run();
  EXPECT_EQ(State(), "    \\begin{thebibliography}\n    |\n    \\end{thebibliography}");
  EXPECT_EQ(View.wrapColumn, 10);
}

// The selected text stays and is copied into the braces behind it; without a region the braces are
// empty and the cursor stands between them. A region that crosses a line end is refused with a
// box, and both text and mark stay.
TEST_F(LatexHelpersTest, IndexEntryMakesAnEntryOfTheSelectedWord) {
  RunCases({
      {"a selected word", 0, "^Euler| said", {Ctrl('d')}, "Euler\\index{Euler}| said"},
      {"without a region", 0, "see |", {Ctrl('d')}, "see \\index{|}"},
      {"a region over two lines",
       0,
       "^ab\nc|d",
       {Ctrl('d')},
       "^ab\nc|d",
       nullptr,
       "Invalid Argument"},
  });
}

// Here the cursor is at the start of the word and the mark at its end. The entry must still go
// behind the word, so the insertion point comes from the end of the region, not from the cursor.
TEST_F(LatexHelpersTest, IndexEntryAfterAWordSelectedBackwards) {
  SetState("|Euler^ said", true);
  Press(BiosCtrlLetter('d'));
  EXPECT_EQ(State(), "Euler\\index{Euler}| said");
}

TEST(ClosingTextTest, GivesTheCloserOfEveryKind) {
  // The name runs from the brace to the next "}", and what follows is ignored. Blanks may stand
  // between \begin and the brace. Without a brace the closer is a bare \end; with an unfinished
  // name the closer lacks its "}" too.
  const std::pair<const char*, const char*> environments[] = {
      {"\\begin{itemize}", "\\end{itemize}"},
      {"\\end{itemize} more", "\\end{itemize}"},
      {"\\begin  {figure*}[t]", "\\end{figure*}"},
      {"\\begin{tabular}{ll}", "\\end{tabular}"},
      {"\\begingroup x", "\\endgroup"},
      {"\\begin{", "\\end{"},
      {"\\begin", "\\end"},
      {"\\begin\\x", "\\end"},
  };
  for (const auto& [text, closer] : environments) {
    EXPECT_STREQ(ClosingText(text, GROUP_ENVIRONMENT), closer) << text;
  }
  EXPECT_STREQ(ClosingText("{", GROUP_BRACE), "}");
  EXPECT_STREQ(ClosingText("[", GROUP_BRACKET), "]");
  EXPECT_STREQ(ClosingText("(", GROUP_PARENTHESIS), ")");
  EXPECT_STREQ(ClosingText("\\[", GROUP_DISPLAY_MATH), "\\]");
  EXPECT_STREQ(ClosingText("\\(", GROUP_INLINE_MATH), "\\)");
  // The opener is 7 characters and 242 x's, 249 in all, the line limit used in the CloseGroup
  // cases. The closer is 5 + 242 = 247 characters and must come back uncut.
  std::string longest = "\\begin{" + std::string(242, 'x');
  EXPECT_EQ(ClosingText(longest.c_str(), GROUP_ENVIRONMENT), "\\end{" + std::string(242, 'x'));
}

TEST(EnvironmentTableTest, HasItsThirtyFourEntriesAndNoJ) {
  EXPECT_EQ(EnvironmentForKey('j'), nullptr);
  EXPECT_EQ(EnvironmentForKey('I'), nullptr);
  EXPECT_EQ(EnvironmentForKey(0), nullptr);
  EXPECT_STREQ(EnvironmentForKey('r')->name, "abstract");
  EXPECT_STREQ(EnvironmentForKey('9')->name, "verse");
  std::string keys;
  // Comparing the joined keys checks order, gaps and duplicates at once: 25 letters without j and
  // 9 digits make the 34 entries.
  for (const EnvironmentEntry& entry : EnvironmentTable) keys += entry.key;
  EXPECT_EQ(keys, "abcdefghiklmnopqrstuvwxyz123456789");
}

// Every name the environment key inserts is one LaTeX knows: the real
// latex is asked whether each \begin{name} finds its command (letter is the
// letter class's own).
TEST(EnvironmentTableTest, LatexKnowsEveryEnvironment) {
  ASSERT_EQ(std::system("command -v latex >/dev/null 2>&1"), 0)
      << "latex is missing: ./test.sh installs texlive-latex-base";
  for (const char* documentClass : {"article", "letter"}) {
    SCOPED_TRACE(documentClass);
    std::string text = std::string("\\documentclass{") + documentClass + "}\n";
    for (const EnvironmentEntry& entry : EnvironmentTable) {
      bool letterOnly = std::string(entry.name) == "letter";
      // Skips an entry unless it belongs to this class: letter is asked about in the letter
      // document, the others in the article, so each entry is checked exactly once.
      if (letterOnly != (std::string(documentClass) == "letter")) continue;
      // \begin{name} runs the command \name, so it is enough to ask whether that command exists.
      // \ifcsname tests this without defining it, and a missing one raises an error.
      text += std::string("\\ifcsname ") + entry.name + "\\endcsname\\else\\errmessage{no " +
              entry.name + "}\\fi\n";
    }
    text += "\\begin{document}x\\end{document}\n";
    TempDir dir;
    dir.Write("names.tex", text);
    // Running inside the temporary directory keeps the log there for the failure message. With
    // -halt-on-error the first error ends latex with a nonzero status, which is what the check
    // below sees.
    std::string command = "cd '" + dir.path() +
                          "' && latex -interaction=nonstopmode -halt-on-error names.tex >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << dir.Read("names.log");
  }
}

// Long and hostile texts: the scan walks the whole file and stays small.
class BalanceScanTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    // The arena made by the base SetUp is given back before one of a fixed size is made, so this
    // must come after that call. ArenaInit is asked for the child reserve on top and must report
    // the 960000 bytes that are left.
    ArenaRelease();
    ASSERT_EQ(ArenaInit(kArenaSize + kArenaChildReserve), kArenaSize);
  }
  static constexpr uint32_t kArenaSize = 960000;
  // Adds an empty last line and puts the cursor there, so the whole text lies before the cursor.
  // The view is set by hand, and LoadCurrentLine comes last because the line to load depends on
  // it.
  void SetLongText(std::vector<std::string> lines) {
    lines.emplace_back();
    SetLines(lines);
    View.cursorLine = static_cast<uint32_t>(lines.size() - 1);
    View.topLine = View.cursorLine < View.textRows ? 0 : View.cursorLine - View.textRows + 1;
    View.cursorColumn = 0;
    LoadCurrentLine();
  }
  std::string CursorLine() const { return TextBytes(LineBuffer); }
};

TEST_F(BalanceScanTest, ShowsTheLineItHasReachedEveryFiftyLines) {
  std::vector<std::string> lines(1020, "text");
  lines[0] = "{";
  SetLongText(lines);
  std::vector<std::string> shown;
  console.onPresent = [&] {
    // Keeps the end of the row from column 73 on, where the scan shows its line number.
    shown.push_back(Row(24).substr(73));
    console.SetTicks(console.Ticks() + 1);
  };
  RunEditorCommand(CloseGroup, 0, 1);
  // The callback refers to the local vector, so it is removed before the vector goes away and
  // before a later present can add to it.
  console.onPresent = nullptr;
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[0], "(1001) ");
  EXPECT_EQ(shown[1], "(951)  ");  // written over the longer figure
  EXPECT_EQ(shown.back(), "(1)    ");
  EXPECT_EQ(shown.size(), 21u);
  EXPECT_EQ(CursorLine(), "}");
  EXPECT_EQ(Row(24).substr(0, 6), "(1):{ ");
}

TEST_F(BalanceScanTest, EscStopsALongScan) {
  std::vector<std::string> lines(5000, "a line");
  lines[0] = "{";
  SetLongText(lines);
  // The Esc is waiting before the command starts, so the scan ends before it gets up to the "{" on
  // the first line. Nothing is inserted, and the message is the one for balanced text.
  console.Key(KEY_ESC);
  KeyPeek();
  RunEditorCommand(CloseGroup, 0, 1);
  EXPECT_EQ(CursorLine(), "");
  EXPECT_EQ(Row(24).substr(0, 31), "No unbalanced characters found.");
  EXPECT_TRUE(KeyPending(KEY_ESC)) << "the Esc is left for the editor";
  // Takes the Esc out of the queue; the same command on the same text then gets through to the
  // first line and closes its brace.
  KeyRead();
  RunEditorCommand(CloseGroup, 0, 1);
  EXPECT_EQ(CursorLine(), "}");
}

TEST_F(BalanceScanTest, HostileTextsGetTheDesignedAnswers) {
  const std::string braces(249, '{');
  const std::string closers(249, '}');
  const std::string mixed = [] {
    std::string s;
    while (s.size() + 12 < 249) s += "}]) \\end{x} ";
    return s;
  }();
  std::string binary;
  // Zero, the line ends, the tab and byte 26 are left out, which leaves 251 bytes. In this order %
  // comes before (, [ and {, so those openers stand in a comment and nothing is inserted.
  for (int c = 1; c < 256; ++c) {
    if (c != '\n' && c != '\r' && c != '\t' && c != 26) binary += static_cast<char>(c);
  }
  struct Hostile {
    const char* name;
    std::vector<std::string> lines;
    const char* inserted;  // the cursor line afterwards
    const char* message;
  };
  const Hostile cases[] = {
      {"lines full of openers", std::vector<std::string>(200, braces), "}", "(200):{ "},
      {"lines full of closers", std::vector<std::string>(2000, closers), "",
       "No unbalanced characters found."},
      {"every kind of closer", std::vector<std::string>(2000, mixed), "",
       "No unbalanced characters found."},
      {"thousands of nested environments", std::vector<std::string>(5000, "\\begin{a}"), "\\end{a}",
       "(5000):\\begin{a}"},
      {"an unterminated \\begin{", {"\\begin{ite"}, "}", "(1):{ite "},
      {"a \\begin without a name", {"\\begin"}, "\\end", "(1):\\begin"},
      {"binary bytes", {binary}, "", nullptr},
  };
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.name);
    SetLongText(c.lines);
    RunEditorCommand(CloseGroup, 0, 1);
    EXPECT_EQ(CursorLine(), c.inserted);
    if (c.message) {
      EXPECT_EQ(Row(24).substr(0, std::string(c.message).size()), c.message);
    }
  }
  // Thousands of nested groups that all pair.
  std::vector<std::string> nested(3000, "\\begin{x}{");
  // Each of the first 3000 lines opens two groups, so the nesting is 6000 deep in the middle, and
  // the lines added here close them in reverse order.
  nested.insert(nested.end(), 3000, "}\\end{x}");
  SetLongText(nested);
  RunEditorCommand(CloseGroup, 0, 1);
  EXPECT_EQ(Row(24).substr(0, 31), "No unbalanced characters found.");
}

}  // namespace
