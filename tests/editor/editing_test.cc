// Editing commands typed into a real buffer: each case gives the state
// before, the keys, and the state after; and one Undo must bring back the
// text exactly as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_event.h"
#include "editor/insert_text.h"
#include "editor/mode_commands.h"
#include "editor/view.h"
#include "help/context.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/undo.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_screen.h"
#include "ui/message_line.h"
#include "ui/palette.h"

namespace {

struct Stroke {
  KeyCode key;
  uint16_t shift = 0;
};

// The defaults leave a case with tab stops of 8, inserting rather than overwriting, and no indent.
struct Settings {
  uint16_t tabWidth = 8;
  uint16_t flags = 0;  // BUF_AUTO_INDENT, BUF_OVERWRITE
  uint16_t wrapColumn = 0;
};

// In before and after, | is the cursor and ^ the mark. The texts are bare pointers, so a string
// built at run time must be a named local that outlives the case. A null box means that the keys
// must raise no message box at all.
struct Case {
  const char* name;
  Settings settings;
  const char* before;
  std::vector<Stroke> keys;
  const char* after;
  const char* box = nullptr;  // a message box the keys raise
};

class EditingTest : public EditorFixture {
 protected:
  // Flags are added to those already set and none is cleared, so this belongs after SetState has
  // set up the buffer.
  void Apply(const Settings& s) {
    View.tabWidth = s.tabWidth;
    View.wrapColumn = s.wrapColumn;
    BufferFlags |= s.flags;
  }
  // The text is recorded after SetState and before the first key, as the state that Undo must
  // return to. With active set, the text between mark and cursor is a marked region.
  void RunCase(const Case& c, bool active = false) {
    SCOPED_TRACE(c.name);
    SetState(c.before, active);
    Apply(c.settings);
    std::vector<std::string> original = Lines();
    boxes = 0;
    // All keys are queued first and Run then handles them in one go, so a case with several keys
    // still has to come back with a single Undo.
    for (const Stroke& s : c.keys) console.Key(s.key, s.shift);
    Run();
    EXPECT_EQ(State(), c.after);
    if (c.box) {
      EXPECT_EQ(boxes, 1);
      EXPECT_TRUE(BoxSaid(c.box)) << lastBox;
    } else {
      EXPECT_EQ(boxes, 0) << lastBox;
    }
    // This also runs for cases whose keys change nothing: Undo must then leave the text alone.
    // Only the text is compared, not the cursor.
    UndoOnce();
    EXPECT_EQ(Lines(), original) << "one Undo restores the text";
  }
};

const Stroke kReturn{KEY_RETURN};
const Stroke kDel{KEY_DEL};
const Stroke kShiftDel{KEY_DEL, SHIFT_LEFT};
const Stroke kBackspace{KEY_BACKSPACE};
const Stroke kTab{KEY_TAB};
const Stroke kBackTab{KEY_BACK_TAB, SHIFT_LEFT};
// The cast keeps a character above 127 from becoming a negative number where char is signed.
Stroke Letter(char c) { return {BiosKeyForChar(static_cast<uint8_t>(c))}; }
Stroke Ctrl(char c) { return {BiosCtrlLetter(c)}; }

const std::string k249(249, 'x');

TEST_F(EditingTest, TypingAndNewLines) {
  const Settings autoIndent{8, BUF_AUTO_INDENT, 0};
  const Settings overwrite{8, BUF_OVERWRITE, 0};
  // In the overwrite row X and Y replace c and d, and Z, typed at the end, lengthens the line.
  // After ctrl+m the cursor keeps its column 2 on the new empty line, so the expected state shows
  // two blanks before it.
  const Case cases[] = {
      {"typing in virtual space pads the line", {}, "abc       |", {Letter('x')}, "abc       x|"},
      {"typing pushes the text right", {}, "ab|cd", {Letter('x'), Letter('y')}, "abxy|cd"},
      {"overwrite replaces", overwrite, "ab|cd", {Letter('X'), Letter('Y'), Letter('Z')}, "abXYZ|"},
      {"Return splits the line", {}, "ab|cd", {kReturn}, "ab\n|cd"},
      {"Return keeps the indent", autoIndent, "   ab|cd", {kReturn}, "   ab\n   |cd"},
      {"Return after \\item keeps its level", autoIndent, "    \\item |text", {kReturn},
       "    \\item\n    |text"},
      {"Return inside the leading blanks starts at column 0", autoIndent, "  |  \\item text",
       {kReturn}, "\n|  \\item text"},
      {"\\end at 8 steps back to 0", autoIndent, "        \\end{list}|", {kReturn},
       "        \\end{list}\n|"},
      {"\\end at 10 steps back to 4", autoIndent, "          \\end{list}|", {kReturn},
       "          \\end{list}\n    |"},
      {"without auto-indent no indent", {}, "    \\item |text", {kReturn}, "    \\item\n|text"},
      {"Return in overwrite mode moves down", overwrite, "ab|c\ndef", {kReturn}, "abc\n|def"},
      {"Return in overwrite mode on the last line", overwrite, "ab|c", {kReturn}, "ab|c"},
      {"ctrl+m opens a line above", {}, "ab|c\nd", {Ctrl('m')}, "  |\nabc\nd"},
  };
  for (const Case& c : cases) RunCase(c);
}

// A mark right of the cursor moves with its character into the new line,
// behind the new line's indent.
TEST_F(EditingTest, ReturnCarriesTheMarkWithItsCharacter) {
  // The mark starts at column 6 and the cursor at 4. Without auto-indent the mark lands in column
  // 2 of the new line, with it in column 4, and both times on the e.
  for (uint16_t flags : {uint16_t{0}, uint16_t{BUF_AUTO_INDENT}}) {
    SCOPED_TRACE(flags);
    SetState("  ab|cd^ef");
    BufferFlags |= flags;
    Press(KEY_RETURN);
    EXPECT_EQ(View.markLine, 1u);
    EXPECT_EQ(Lines()[1][View.markColumn], 'e') << Lines()[1];
  }
}

// The limit (far beyond any real file) lowered to 249 characters.
TEST_F(EditingTest, NoLineGrowsBeyondTheLongestALineMayBe) {
  LineLengthLimit = 249;
  const std::string full = k249 + "|";
  const std::string middle = k249.substr(0, 100) + "|" + k249.substr(100);
  const std::string almost = k249.substr(1) + "|";
  // The cursor stands on the 249th character, so overwriting replaces it and the length stays 249.
  // One column further the same key would add a 250th and is refused.
  const std::string at248 = k249.substr(0, 248) + "|x";
  const std::string joined248 = std::string(248, 'x') + "y|";
  const Case cases[] = {
      {"at the end", {}, full.c_str(), {Letter('y')}, full.c_str(), "Line 1 too long"},
      {"in the middle", {}, middle.c_str(), {Letter('y')}, middle.c_str(), "Line 1 too long"},
      {"the 249th character", {}, almost.c_str(), {Letter('x')}, full.c_str()},
      {"overwrite at 249", {8, BUF_OVERWRITE, 0}, full.c_str(), {Letter('y')}, full.c_str(),
       "Line 1 too long"},
      {"overwrite at 248", {8, BUF_OVERWRITE, 0}, at248.c_str(), {Letter('y')}, joined248.c_str()},
  };
  for (const Case& c : cases) RunCase(c);
  // The message names the 0-based line.
  SetState(("a\nb\n" + full).c_str());
  Press(BiosKeyForChar('y'));
  EXPECT_TRUE(BoxSaid("Line 3 too long"));
}

TEST_F(EditingTest, DeletingAndJoining) {
  const std::string longLine = std::string(200, 'a') + "|";
  // The join would make 200 + 50 = 250 characters, one over the limit set below, so both lines
  // must stay as they are.
  const std::string joinTooLong = longLine + "\n" + std::string(50, 'b');
  LineLengthLimit = 249;
  // Ctrl+y keeps the cursor's column, and on the last line moves up to the line before. In the
  // last row the x is still in the line being edited when ctrl+y deletes it; one Undo must bring
  // back "def" without the x.
  const Case cases[] = {
      {"Del removes the character", {}, "ab|cd", {kDel}, "ab|d"},
      {"Del at the end does nothing", {}, "abc|\ndef", {kDel}, "abc|\ndef"},
      {"Shift+Del at the end joins", {}, "abc|\ndef", {kShiftDel}, "abc|def"},
      {"Shift+Del in virtual space pads", {}, "abc  |\ndef", {kShiftDel}, "abc  |def"},
      {"Shift+Del on the last line", {}, "abc|", {kShiftDel}, "abc|"},
      {"a join too long", {}, joinTooLong.c_str(), {kShiftDel}, joinTooLong.c_str(),
       "Line 2 too long"},
      {"Backspace", {}, "ab|c", {kBackspace}, "a|c"},
      {"Backspace in column 0 of line 0", {}, "|abc", {kBackspace}, "|abc"},
      {"Backspace in column 0 joins", {}, "abc\n|def", {kBackspace}, "abc|def"},
      {"ctrl+y on the only line", {}, "a|bc", {Ctrl('y')}, "a|bc"},
      {"ctrl+y", {}, "abc\nd|ef\nghi", {Ctrl('y')}, "abc\ng|hi"},
      {"ctrl+y on the last line", {}, "abc\nd|ef", {Ctrl('y')}, "a|bc"},
      {"ctrl+Right cuts at the cursor", {}, "ab|cdef", {{KEY_CTRL_RIGHT}}, "ab|"},
      {"ctrl+Left deletes to the start", {}, "abc|def", {{KEY_CTRL_LEFT}}, "|def"},
      {"ctrl+Left in column 0", {}, "|abc", {{KEY_CTRL_LEFT}}, "|abc"},
      {"typed, then the line deleted", {}, "abc\nd|ef", {Letter('x'), Ctrl('y')}, "ab|c"},
  };
  for (const Case& c : cases) RunCase(c);
}

TEST_F(EditingTest, TabAndBackTab) {
  LineLengthLimit = 249;
  const Settings width4{4, 0, 0};
  // With width 4, Tab at column 6 adds two blanks to reach 8, and on the stop at 4 it adds a full
  // four. Back Tab only moves the cursor, from 6 to 4 and from 4 to 0. A width of 300 would pass
  // the limit of 249, so the line is refused unchanged.
  const Case cases[] = {
      {"Tab to the next stop", width4, "abcdef|", {kTab}, "abcdef  |"},
      {"Tab on a stop", width4, "abcd|", {kTab}, "abcd    |"},
      {"Tab in overwrite mode moves", {4, BUF_OVERWRITE, 0}, "ab|cdefg", {kTab}, "abcd|efg"},
      {"Tab with width 0", {0, 0, 0}, "ab|c", {kTab}, "ab|c"},
      {"Tab wider than a line", {300, 0, 0}, "ab|c", {kTab}, "ab|c", "Line 1 too long"},
      {"Alt+keypad 9 is Tab", width4, "a|b", {{0x0009}}, "a   |b"},
      {"Back Tab at 6", width4, "abcdef|", {kBackTab}, "abcd|ef"},
      {"Back Tab at 4", width4, "abcd|ef", {kBackTab}, "|abcdef"},
      {"Back Tab at 0", width4, "|abcdef", {kBackTab}, "|abcdef"},
  };
  for (const Case& c : cases) RunCase(c);
}

TEST_F(EditingTest, BlockIndentCoversTheLinesBeforeTheRegionsEndLine) {
  // The region runs from l2 to column 0 of l5, so l5 gets no indent. The tab before l4 counts as
  // eight columns although the tab width is 4, which makes 8 + 4 = 12 blanks.
  const Case indent{"indent", {4, 0, 0}, "l0\nl1\n^l2\nl3\n\tl4\n|l5\nl6", {kTab},
                    "l0\nl1\n^    l2\n    l3\n            l4\n|l5\nl6"};
  RunCase(indent, true);
  // Each line loses at most four blanks: six become two, two become none, and c has none to lose.
  const Case outdent{"outdent", {4, 0, 0}, "^      a\n  b\nc\n|d", {kBackTab}, "^  a\nb\nc\n|d"};
  RunCase(outdent, true);
  EXPECT_TRUE(BufferFlags & BUF_MARK_ACTIVE);  // the region stays
  // A line that would grow too long stops the indent there.
  LineLengthLimit = 249;
  // The second line would grow to 247 + 4 = 251 characters. The line before it keeps its new
  // indent, and the one after it is not reached.
  SetState(("^a\n" + k249.substr(0, 247) + "\nc\n|d").c_str(), true);
  View.tabWidth = 4;
  Press(KEY_TAB);
  EXPECT_TRUE(BoxSaid("Line 2 too long"));
  EXPECT_EQ(Lines()[0], "    a");
  EXPECT_EQ(Lines()[2], "c");
}

TEST_F(EditingTest, ReadOnlyBuffersRefuseEveryChange) {
  const std::vector<Stroke> changes[] = {{Letter('x')}, {kReturn}, {kDel},      {kBackspace},
                                         {Ctrl('y')},   {Ctrl('m')}, {{KEY_CTRL_RIGHT}},
                                         {kTab},        {kShiftDel}};
  for (uint16_t lock : {BUF_READ_ONLY, BUF_READ_ONLY_LOCK}) {
    for (const auto& keys : changes) {
      Case c{"read-only", {4, lock, 0}, "abc\nd|ef\nghi", keys, "abc\nd|ef\nghi",
             "Read-only files may"};
      RunCase(c);
      // A refused key must not leave the buffer looking changed either, besides leaving the text
      // alone.
      EXPECT_FALSE(BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY));
    }
  }
}

TEST_F(EditingTest, InsertionsShiftTheMarkOnTheirLine) {
  // The mark starts at column 4: two letters typed at column 2 push it to 6, and Del at column 4
  // pulls it back to 5.
  SetState("ab|cd^ef");
  Type("xy");
  EXPECT_EQ(View.markColumn, 6);
  Press(KEY_DEL);
  EXPECT_EQ(View.markColumn, 5);
  SetState("abcd^ef|");
  Type("x");
  EXPECT_EQ(View.markColumn, 4);  // left of the cursor it stays
  SetState("ab|cd^ef");
  Press(KEY_RETURN);  // the mark travels with its text
  EXPECT_EQ(View.markLine, 1);
  EXPECT_EQ(View.markColumn, 2);
}

TEST_F(EditingTest, ATypedCharacterRepaintsOnlyItsLine) {
  SetState("abc\nd|ef\nghi");
  RedrawAll = 1;
  UpdateScreen();
  // A false cell is planted over the first text line, which is on screen row 1. Repainting that
  // row would wipe it out, so its survival shows that typing painted only row 2.
  ScreenPutCell(MakeCell(U'!', 0x4E), 0, 1);
  Type("x");
  EXPECT_EQ(Row(2).substr(0, 5), "dxef ");
  EXPECT_EQ(console.Cell(0, 1), MakeCell(U'!', 0x4E));
  EXPECT_TRUE(BufferFlags & BUF_LINE_DIRTY);
  EXPECT_EQ(Row(24)[0], '*');
}

TEST_F(EditingTest, TypingARunAndLeavingTheLineIsOneUndoStep) {
  SetState("ab|c\ndef");
  Type("xyz");
  // Moving down stores the edited line. The single Undo must still take back all three letters and
  // return the cursor to where typing began.
  Press(KEY_DOWN);
  EXPECT_EQ(Lines()[0], "abxyzc");
  UndoOnce();
  EXPECT_EQ(Lines()[0], "abc");
  EXPECT_EQ(View.cursorLine, 0);
  EXPECT_EQ(View.cursorColumn, 2);
}

TEST_F(EditingTest, EscResetsTheDisplayState) {
  SetState("ab^c|d", true);
  // Starting from -2 shows that Esc sets the value to 1 outright; counting up by one would leave
  // -1.
  DisplayEnable = -2;
  StatusEnable = 0;
  PushHelpContext(5);
  BufferFlags |= BUF_READ_ONLY_LOCK;
  console.Key(KEY_ESC);
  Run();
  EXPECT_EQ(DisplayEnable, 1);
  EXPECT_EQ(StatusEnable, 1);
  EXPECT_EQ(CurrentHelpContext(), -1);
  EXPECT_FALSE(BufferFlags & (BUF_MARK_ACTIVE | BUF_READ_ONLY_LOCK));
  EXPECT_EQ(Row(24).substr(0, 6), " a.tex");
  EXPECT_EQ(Row(0).substr(63, 9), "\xB3LWIOAPR\xB3");
}

TEST_F(EditingTest, InsOnTheMenuTogglesOverwrite) {
  SetState("ab|cd");
  ToggleOverwrite(0, 1);
  EXPECT_TRUE(BufferFlags & BUF_OVERWRITE);
  // Column 67 is the O among the flag letters that start at column 64. No UpdateScreen comes
  // between, so the command itself must have repainted the flag.
  EXPECT_EQ(console.Attribute(67, 0), UiScreen::Attr(Palette::Flag));
  ToggleOverwrite(0, 1);
  EXPECT_FALSE(BufferFlags & BUF_OVERWRITE);
}

}  // namespace
