// Search and replace: matching, the scan and its start positions, the
// cursor after a replacement, and the commands with their dialogs and
// questions, on buffer states ("ab|c" is the line "abc" with the cursor
// on c; '^' is the mark).
#include "shell/search.h"
#include "editor/current_line.h"

#include <gtest/gtest.h>

#include <string>

#include "core/console/bios_keys.h"
#include "core/console/text_characters.h"
#include "core/varstore.h"
#include "editor/editor_event.h"
#include "editor/file_slots.h"
#include "editor/load_document.h"
#include "editor/slot_activation.h"
#include "editor/typed_characters.h"
#include "editor/view.h"
#include "shell/find_text.h"
#include "shell/replace_at_cursor.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/temp_files.h"
#include "storage/text_codes.h"
#include "storage/undo.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/message_line.h"
#include "ui/palette.h"

namespace {


class SearchTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    SearchOptions = SEARCH_DOWN;
  }

  // One command as the dispatcher runs a menu item: one undo step.
  void Command(int mode) {
    UndoBeginCommand(View.cursorColumn);
    SearchCommand(mode);
    UndoEndCommand();
  }
  // Search or Query s&r with the strings preset in the store; Return in the
  // field confirms the dialog in the current direction. The answers
  // follow the dialog.
  void Query(const char* search, const char* replacement, std::string answers) {
    VarSetString(kVarSearchString, search);
    VarSetString(kVarReplacement, replacement);
    // Each answer reaches the console when the question waits for it, not
    // before: an Esc waiting during the search would end it.
    console.Key(KEY_RETURN);
    for (char a : answers) {
      console.Then([] {});
      KeyCode key = a == '\x1b' ? KeyCode{KEY_ESC}
                    : a == '\r' ? KeyCode{KEY_RETURN}
                                : BiosKeyForChar(a);
      console.Key(key);
    }
    Command(SEARCH_MODE_QUERY);
  }
  void Find(const char* search, uint16_t options = SEARCH_DOWN) {
    VarSetString(kVarSearchString, search);
    SearchOptions = options;
    console.Key(KEY_RETURN);
    Command(SEARCH_MODE_FIND);
  }
  std::string MessageLine() const { return Row(console.Rows() - 1); }
  bool ScreenShows(const std::string& text) const {
    for (int y = 0; y < console.Rows(); ++y) {
      if (Row(y).find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST(MatchAt, FoldsOnlyAsciiCapitalsWithoutCaseSensitivity) {
  struct Case {
    const char* text;
    const char* pattern;
    bool caseSensitive;
    int result;
  };
  const Case cases[] = {
      {"abc", "ABC", false, 0},   {"ABC", "abc", false, 0},
      {"abc", "ABC", true, 1},    {"abcdef", "abc", true, 0},  // compared up to the pattern's end
      {"ab", "abc", false, 1},                                 // the text ends first
      {"\x84", "\x8E", false, 1},  // a and A with umlaut: their own case only
      {"\x84", "\x84", false, 0}, {"x", "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
    EXPECT_EQ(MatchAt(TextOf(c.text).c_str(), TextOf(c.pattern).c_str(), c.caseSensitive),
              c.result);
  }
}

TEST_F(SearchTest, FindsFromTheCursorInEitherDirection) {
  struct Case {
    const char* name;
    const char* before;
    const char* pattern;
    uint16_t options;
    const char* after;
  };
  const Case cases[] = {
      {"down, letter case ignored", "x|y ABC abc", "abc", SEARCH_DOWN, "xy |ABC abc"},
      {"down, letter case counts", "x|y ABC abc", "abc", SEARCH_DOWN | SEARCH_CASE, "xy ABC |abc"},
      {"an umlaut only in its own case", "|x \x8E \x84", "\x84", SEARCH_DOWN, "x \x8E |\x84"},
      {"down starts after the cursor", "|abc abc", "abc", SEARCH_DOWN, "abc |abc"},
      {"down from a line's end goes on below", "ab|\nab", "ab", SEARCH_DOWN, "ab\n|ab"},
      {"up starts before the cursor", "abc abc |x", "abc", SEARCH_UP, "abc |abc x"},
      {"up from column 0 goes on above", "abc\n|x", "abc", SEARCH_UP, "|abc\nx"},
      {"up from beyond the line's end", "ab ab    |", "ab", SEARCH_UP, "ab |ab"},
      {"a match is whole: none across a line's end", "|xab\ncd", "bc", SEARCH_DOWN, "|xab\ncd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetState(c.before);
    Find(c.pattern, c.options);
    EXPECT_EQ(State(), c.after);
  }
  EXPECT_NE(MessageLine().find("search string not found"), std::string::npos);
}

// A character beyond code page 437 typed into the dialog is the code the
// text has for it: the search finds it, and the field shows it.
TEST_F(SearchTest, ACharacterBeyondCodePage437TypedIntoTheDialogIsFound) {
  TempDir dir;
  dir.Write("names.tex", "Erdos, Erd\xC5\x91s \xE2\x80\x94 x\n");
  ASSERT_TRUE(LoadDocument(dir.File("names.tex").c_str()));
  ConsoleSetTypedCharacterHook(CodeForTypedCharacter);
  ConsoleSetTextCodeHook(CharacterOfCode);
  VarSetString(kVarSearchString, "");
  std::string field;
  console.Typed("\xC5\x91s").Then([&] {
    for (int y = 0; y < console.Rows(); ++y) field += console.Shown(y) + "\n";
  });
  console.Key(KEY_RETURN);
  Command(SEARCH_MODE_FIND);
  std::string message = console.Shown(console.Rows() - 1);
  ConsoleSetTypedCharacterHook(nullptr);
  ConsoleSetTextCodeHook(nullptr);
  EXPECT_EQ(View.cursorLine, 0u);
  EXPECT_EQ(View.cursorColumn, 10);
  EXPECT_NE(field.find("\xC5\x91s"), std::string::npos) << field;
  EXPECT_EQ(console.bells, 0);
  // The message line names the search string in its characters too.
  EXPECT_NE(message.find("for \xC5\x91s"), std::string::npos) << message;

  // Another text, where the code of the o with double acute is another:
  // the search string is taken into its codes.
  dir.Write("price.tex", "price \xE2\x82\xAC and Erd\xC5\x91s\n");
  ASSERT_TRUE(LoadDocument(dir.File("price.tex").c_str()));
  ASSERT_NE(BufferCodes.Find(U'\u0151'), 1);
  Command(SEARCH_MODE_CONTINUE);
  EXPECT_EQ(View.cursorColumn, 15);
}

TEST_F(SearchTest, AMatchIsShownPaintedWithItsLineAndTheDirection) {
  std::string text;
  for (int i = 0; i < 60; ++i) text += "line\n";
  text += std::string(100, ' ') + "needle";
  SetState("|" + text);
  Find("needle");
  EXPECT_EQ(View.cursorLine, 60);
  EXPECT_EQ(View.cursorColumn, 100);
  EXPECT_LE(View.topLine, 60);
  EXPECT_GT(View.topLine + View.textRows, 60);
  EXPECT_EQ(View.leftColumn, 100 + 6 - 80) << "far enough right for the match's end";
  int y = 60 - View.topLine + 1, x = 100 - View.leftColumn;
  EXPECT_EQ(console.Text(y, x, 6), "needle");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(console.Attribute(x + i, y), ScreenAttribute(2));
  EXPECT_EQ(console.Text(console.Rows() - 1, 0, 16), "Search down for ");
  EXPECT_NE(MessageLine().find("needle"), std::string::npos);
  EXPECT_NE(MessageLine().find("(61)"), std::string::npos) << "the line counted from 1";
  EXPECT_EQ(MessageKind, MSG_KIND_SEARCH);
}

TEST_F(SearchTest, ReplacingLeavesTheCursorWhereTheNextSearchBegins) {
  struct Case {
    const char* name;
    const char* before;  // the cursor on the match
    size_t length;
    const char* replacement;
    uint16_t options;
    const char* after;
  };
  const Case cases[] = {
      {"down, longer", "a|bc d", 2, "XYZ", SEARCH_DOWN, "aXYZ| d"},
      {"down, shorter", "a|bc d", 2, "X", SEARCH_DOWN, "aX| d"},
      {"down, equal", "a|bc d", 2, "XY", SEARCH_DOWN, "aXY| d"},
      {"down, empty", "a|bc d", 2, "", SEARCH_DOWN, "a| d"},
      {"up: a whole match fits left of the cursor", "aa |bbcc", 2, "X", SEARCH_UP, "aa| Xcc"},
      {"up, longer", "aaaa|bb", 2, "XYZ", SEARCH_UP, "aaa|aXYZ"},
      {"up without room: the end of the line above", "zz\n|bb", 2, "X", SEARCH_UP, "zz |\nX"},
      {"up on the first line without room", "|bb x", 2, "X", SEARCH_UP, "|X x"},
      {"at the line's end the text is typed", "ab  |", 2, "XY", SEARCH_DOWN, "ab  XY|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetState(c.before);
    EXPECT_TRUE(ReplaceAtCursor(c.length, "", c.replacement, c.options));
    EXPECT_EQ(State(), c.after);
  }
}

TEST_F(SearchTest, AReplacementBeyondTheLongestLineIsRefusedAndChangesNothing) {
  LineLengthLimit = 249;
  std::string line = "ab" + std::string(246, 'x');
  SetState("|" + line);
  EXPECT_FALSE(ReplaceAtCursor(2, "ab", "abcd", SEARCH_DOWN));
  EXPECT_TRUE(BoxSaid("Line 1 too long"));
  EXPECT_EQ(State(), "|" + line);
}

TEST_F(SearchTest, ReplaceAllCountsEndsAndIsOneUndoStep) {
  SetState("|foo x foo\nfoo");
  Query("foo", "foofoo", "a");
  EXPECT_EQ(State(), "foofoo x foofoo\nfoofoo|") << "a replacement holding the pattern ends";
  EXPECT_NE(MessageLine().find("3 occurrences replaced"), std::string::npos);
  EXPECT_EQ(StatusEnable, 0) << "the count stays on the line";
  UndoOnce();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"foo x foo", "foo"}));
}

// Matches beyond column 249 of a long line are found in both directions,
// shown in the window, and replaced.
TEST_F(SearchTest, MatchesAnywhereInALongLineAreFoundAndReplaced) {
  std::string line = std::string(300, 'x') + "foo" + std::string(5000, 'y') + "foo" + "z";
  SetState("|" + line + "\nend");
  Query("foo", "bar!", "a");
  EXPECT_NE(MessageLine().find("2 occurrences replaced"), std::string::npos) << MessageLine();
  std::string state = State();
  EXPECT_EQ(state.substr(0, state.find('\n')),
            std::string(300, 'x') + "bar!" + std::string(5000, 'y') + "bar!|" + "z");
  SetState("|" + line + "\nend");
  Find("foo", SEARCH_DOWN);
  EXPECT_EQ(View.cursorColumn, 300u);
  Find("foo", SEARCH_DOWN);
  EXPECT_EQ(View.cursorColumn, 5303u);
  EXPECT_TRUE(View.leftColumn <= 5303u && 5306u <= View.leftColumn + kScreenColumnsForView)
      << "the match in the window";
  Find("foo", SEARCH_UP);
  EXPECT_EQ(View.cursorColumn, 300u);
}

// Replace All in a long line with many matches stores the line once, not
// once a match: a 1 MB line of 1,100 matches filled the largest arena
// that way, and here forty stores of a line of 20 KB fill this one.
TEST_F(SearchTest, ReplaceAllInALongLineStoresItOnce) {
  std::string line, replaced;
  for (int i = 0; i < 40; ++i) {
    line += std::string(500, 'x') + "ab";
    replaced += std::string(500, 'x') + "c";
  }
  for (bool up : {false, true}) {
    SCOPED_TRACE(up ? "up" : "down");
    SetState(up ? "ab\n" + line + "|" : "|" + line + "\nab");
    SearchOptions = up ? SEARCH_UP : SEARCH_DOWN;
    Query("ab", "c", "a");
    EXPECT_NE(MessageLine().find("41 occurrences replaced"), std::string::npos) << MessageLine();
    EXPECT_TRUE(Lines() == (up ? std::vector<std::string>{"c", replaced}
                               : std::vector<std::string>{replaced, "c"}));
    UndoOnce();
    EXPECT_TRUE(Lines() == (up ? std::vector<std::string>{"ab", line}
                               : std::vector<std::string>{line, "ab"}));
  }
}

TEST_F(SearchTest, QueryAnswersYesNoAndCancel) {
  SetState("|a1 a2 a3 a4");
  // The default button, Yes, answers Return.
  Query("a", "b", "\rn\r\x1b");
  EXPECT_EQ(Lines()[0], "b1 a2 b3 a4");
  EXPECT_NE(MessageLine().find("2 occurrences replaced"), std::string::npos);
}

// Return answers Yes, the default button.
TEST_F(SearchTest, AQueryAnsweredToTheLastMatchEndsWithTheCount) {
  struct {
    const char* answers;
    const char* line;
    const char* message;
  } cases[] = {
      {"\r\r\r", "b1 b2 b3", "3 occurrences replaced"},
      {"\rn\r", "b1 a2 b3", "2 occurrences replaced"},
      {"nnn", "a1 a2 a3", "0 occurrences replaced"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    SetState("|a1 a2 a3");
    Query("a", "b", c.answers);
    EXPECT_EQ(Lines()[0], c.line);
    EXPECT_NE(MessageLine().find(c.message), std::string::npos) << MessageLine();
  }
}

TEST_F(SearchTest, ReplacingUpwardsReachesEveryMatch) {
  SetState("aaaa\naa|");
  SearchOptions = SEARCH_UP;
  Query("a", "b", "a");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"bbbb", "bb"}));
  EXPECT_NE(MessageLine().find("6 occurrences replaced"), std::string::npos);
}

TEST_F(SearchTest, AnEmptyReplacementIsConfirmedFirst) {
  SetState("|x foo");
  // The question is answered with Esc: the command ends, nothing changed.
  VarSetString(kVarSearchString, "foo");
  VarSetString(kVarReplacement, "");
  bool asked = false;
  console.Key(KEY_RETURN).Then([&] {
    asked = ScreenShows("Confirm empty replacement string") && ScreenShows("Warning");
  });
  console.Key(KEY_ESC);
  Command(SEARCH_MODE_QUERY);
  EXPECT_TRUE(asked);
  EXPECT_EQ(State(), "|x foo");
  // OK goes on and removes the match.
  Query("foo", "", "\ra");
  EXPECT_EQ(Lines()[0], "x");
}

TEST_F(SearchTest, ContinueSearchesAgainAndAfterAFailureRereadsTheMark) {
  SetState("|ab ab\nab");
  Find("ab");
  EXPECT_EQ(State(), "ab |ab\nab");
  Command(SEARCH_MODE_CONTINUE);
  EXPECT_EQ(State(), "ab ab\n|ab");
  Command(SEARCH_MODE_CONTINUE);
  EXPECT_EQ(State(), "ab ab\n|ab");
  EXPECT_NE(MessageLine().find("search string not found"), std::string::npos);
  // After the failure Continue takes the region anew: a marked block now.
  SetState("|ab\nx ab^\nab", true);
  Command(SEARCH_MODE_CONTINUE);
  EXPECT_EQ(View.cursorLine, 1);
  EXPECT_EQ(View.cursorColumn, 2);
}

TEST_F(SearchTest, ASearchInAMarkedBlockStaysInsideIt) {
  SetState("ab\n^ab x\nx ab|\nab", true);
  Find("ab");
  EXPECT_EQ(State(), "ab\n|ab x\nx ab\nab") << "the block's first column counts";
  Command(SEARCH_MODE_CONTINUE);
  EXPECT_EQ(State(), "ab\nab x\nx |ab\nab");
  Command(SEARCH_MODE_CONTINUE);
  EXPECT_EQ(View.cursorLine, 2) << "never below the block";
  EXPECT_NE(MessageLine().find("search string not found"), std::string::npos);
}

// The block's last line moves with what is replaced on it: every match
// inside the block is replaced, nothing behind it.
TEST_F(SearchTest, ReplaceAllInAMarkedBlockKeepsToTheBlockAsItsTextMoves) {
  struct Case {
    const char* replacement;
    const char* answers;  // an empty replacement is confirmed first
    std::vector<std::string> lines;
  } cases[] = {
      {"yyy", "a", {"yyy yyy", "yyy yyy x", "x x"}},
      {"", "\ra", {"", "  x", "x x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.replacement);
    SetState("^x x\nx x| x\nx x", true);
    Query("x", c.replacement, c.answers);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_NE(MessageLine().find("4 occurrences replaced"), std::string::npos) << MessageLine();
  }
}

TEST_F(SearchTest, AOneLineMarkIsTheSearchString) {
  SetState("x ^foo| y foo", true);
  VarSetString(kVarSearchString, "other");
  console.Key(KEY_RETURN);
  Command(SEARCH_MODE_FIND);
  EXPECT_STREQ(VarGetString(kVarSearchString), "foo");
  EXPECT_EQ(State(), "x foo y |foo");
}

TEST_F(SearchTest, EscEndsALongSearchAsNotFound) {
  std::string text = "|";
  for (int i = 0; i < 2000; ++i) text += "line\n";
  SetState(text + "needle");
  VarSetString(kVarSearchString, "needle");
  console.Key(KEY_RETURN).Key(KEY_ESC);
  Command(SEARCH_MODE_FIND);
  EXPECT_EQ(View.cursorLine, 0);
  EXPECT_NE(MessageLine().find("search string not found"), std::string::npos);
}

TEST_F(SearchTest, AReadOnlyBufferIsNotChanged) {
  SetState("|x foo foo");
  BufferFlags |= BUF_READ_ONLY;
  Query("foo", "bar", "a");
  EXPECT_TRUE(BoxSaid("Read-only files may"));
  EXPECT_EQ(Lines()[0], "x foo foo");
  BufferFlags &= ~BUF_READ_ONLY;
}

TEST_F(SearchTest, TheOptionsWordFollowsTheDialog) {
  SetState("|x");
  SearchOptions = SEARCH_DOWN | SEARCH_AT_CURSOR;
  VarSetString(kVarSearchString, "x");
  // Alt+C ticks Case Sensitive, Alt+U ends with Up.
  console.Key(BiosAltKey('c')).Key(BiosAltKey('u'));
  Command(SEARCH_MODE_FIND);
  EXPECT_EQ(SearchOptions, SEARCH_UP | SEARCH_CASE);
}

class SearchFilesTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    SetTempDirectory(dir.path().c_str());
    for (int slot = 0; slot < 3; ++slot) {
      std::string name = std::string(1, static_cast<char>('a' + slot)) + ".tex";
      dir.Write(name, files[slot]);
      VarSetString(kVarSlotPath + slot, dir.File(name).c_str());
    }
    currentSlot = previousSlot = 0;
    ASSERT_TRUE(OpenSlotOrAny(0));
  }
  const char* files[3] = {"top\nneedle here\n", "nothing\n", "needle first\nend\n"};
  TempDir dir;
};

TEST_F(SearchFilesTest, GoesOnThroughTheOtherFilesAndAsksBackInTheFirst) {
  GotoPosition(0, 0, 5, 1);
  LoadCurrentLine();
  Find("needle", SEARCH_DOWN | SEARCH_FILES);
  EXPECT_EQ(currentSlot, 2) << "past b to c, whose first column counts";
  EXPECT_EQ(View.cursorLine, 0);
  EXPECT_EQ(View.cursorColumn, 0);

  // Nothing anywhere: a, b, c and a again, then the question; No ends.
  bool asked = false;
  VarSetString(kVarSearchString, "absent");
  console.Key(KEY_RETURN).Then([&] {
    asked =
        ScreenShows("No more files to scan") && ScreenShows("Start again ?") && currentSlot == 2;
  });
  console.Key(BiosKeyForChar('n'));
  Command(SEARCH_MODE_FIND);
  EXPECT_TRUE(asked) << "back in the file it began in";
  EXPECT_EQ(currentSlot, 2);
  EXPECT_EQ(View.cursorLine, 0) << "at the top after the wrap";
}

// Replacing across the files comes back to the file it began in for the
// text above the start, and stops there where it began: what it replaced
// after the start is not replaced again, even when the replacement holds
// the pattern.
class SearchFilesReplaceTest : public SearchFilesTest {
 public:
  SearchFilesReplaceTest() { files[0] = "needle one\nx needle needle\n"; }
};

TEST_F(SearchFilesReplaceTest, ReplaceAllReplacesEachMatchOfTheFirstFileOnce) {
  GotoPosition(0, 0, 5, 1);  // inside the first needle of line 1
  LoadCurrentLine();
  SearchOptions = SEARCH_DOWN | SEARCH_FILES;
  // Replace All, Yes to saving a and c as the search leaves them, then No
  // to starting again.
  Query("needle", "needles", "a\r\rn");
  EXPECT_EQ(currentSlot, 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"needles one", "x needles needles"}));
  EXPECT_EQ(dir.Read("c.tex"), "needles first\nend\n");
  EXPECT_NE(MessageLine().find("4 occurrences replaced"), std::string::npos) << MessageLine();
}

}  // namespace
