/*
 * Checks the key map first as data and then through key events. The table tests look codes up
 * directly and walk the sections to their end marks; in a code such as 0x1E61 the low byte is the
 * character and the high byte the scan code. The fixture tests press keys in a buffer written as
 * one string with "|" at the cursor, then read the message in row 24, the help topic and the text.
 * Message and topic outlast a key press, so the order of presses and clears matters.
 */
#include "editor/key_map.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/clipboard.h"
#include "editor/cursor_moves.h"
#include "editor/delete_commands.h"
#include "editor/environment_commands.h"
#include "editor/flag_indicators.h"
#include "editor/group_commands.h"
#include "editor/index_entry.h"
#include "editor/insert_text.h"
#include "editor/macro_keys.h"
#include "editor/mark_commands.h"
#include "editor/mode_commands.h"
#include "editor/reformat.h"
#include "editor/split_line.h"
#include "editor/tab_commands.h"
#include "editor/view.h"
#include "editor/word_moves.h"
#include "help/context.h"
#include "help/topics.h"
#include "tests/support/editor_fixture.h"
#include "ui/message_line.h"

namespace {

std::string Name(KeyCode key) {
  char name[kKeyNameSize];
  KeyName(key, name);
  return name;
}

// Null stands both for a key missing from the map and for an entry without a command, so the table
// below cannot tell these two apart.
CommandHandler Command(KeyCode key) {
  const KeyMapEntry* entry = KeyLookup(key);
  return entry ? entry->command : nullptr;
}

TEST(KeyMapTest, KeysHaveTheirNamesAndCommands) {
  struct Case {
    KeyCode key;
    const char* name;
    CommandHandler command;
  };
  const Case cases[] = {
      {0x1E01, "ctrl+a", nullptr},
      {0x4300, "f9", nullptr},
      {0x9800, "<unknown key>", nullptr},  // alt+Up: character 0, not in the map
      {0x4500, "num Lock", nullptr},
      {0x5400, "shift+f1", nullptr},
      {0x7100, "alt+f10", nullptr},
      {0x3920, "Space", InsertCharacter},
      {0x0E7F, "ctrl+Backsp", nullptr},
      {0x4A2D, "num-", nullptr},
      {0x2B5C, "\\", InsertCharacter},
      {0x1C1C, "ctrl+|", nullptr},
      // A letter with its scan code, and typed with Alt and the keypad.
      {0x1E61, "a", InsertCharacter},
      {0x0061, "a", InsertCharacter},
      {0x0082, "\x82", InsertCharacter},
      {0x0001, "num", InsertCharacter},  // the name is the byte itself, a prefix byte
      {0x4737, "num7", InsertCharacter},
      {0xFF35, "num5", InsertCharacter},
      // Alt with keypad 9 is Tab; ctrl+i is the item template's key.
      {0x0009, "\t", TabCommand},
      {0x0F09, "Tab", TabCommand},
      {0x1709, "ctrl+i", InsertItem},
      {0x1700, "alt+i", InsertItem},  // where the terminal sends ctrl+i as Tab
      // ctrl+m opens a line, Return splits it.
      {0x320D, "ctrl+m", OpenLine},
      {0x3100, "alt+n", OpenLine},  // where the terminal sends ctrl+m as Return
      {0x1C0D, "Return", SplitLine},
      {0x011B, "Esc", EscCommand},
      {0x0E08, "Backsp", Backspace},
      {0x0F00, "Back Tab", BackTab},
      {0x5300, "Del", DeleteCharacter},
      {0x7300, "ctrl+Left", DeleteToLineStart},
      {0x7400, "ctrl+Right", DeleteToLineEnd},
      {0x1519, "ctrl+y", DeleteLine},
      {0x2106, "ctrl+f", ReformatParagraph},
      {0x240A, "ctrl+j", PasteAfter},
      {0x4800, "Up", CursorUp},
      {0x5000, "Down", CursorDown},
      {0x4B00, "Left", CursorLeft},
      {0x4D00, "Right", CursorRight},
      {0x4900, "PgUp", PageUp},
      {0x5100, "PgDown", PageDown},
      {0x8400, "ctrl+PgUp", FileStart},
      {0x7600, "ctrl+PgDown", FileEnd},
      {0x4700, "Home", LineStart},
      {0x4F00, "End", LineEnd},
      {0x7700, "ctrl+Home", WindowTop},
      {0x7500, "ctrl+End", WindowBottom},
      {0x2C1A, "ctrl+z", WordRight},
      {0x1414, "ctrl+t", WordLeft},
      {0x260C, "ctrl+l", RepaintFlags},
      {0x1117, "ctrl+w", ExchangeCursorAndMark},
      {0x250B, "ctrl+k", MarkLine},
      {0x310E, "ctrl+n", SelectWord},
      {0x1500, "alt+y", ReactivateRegion},
      {0x3002, "ctrl+b", BeginEnvironment},
      {0x3000, "alt+b", EnvironmentBlock},  // Shift+ctrl+b, where it arrives as ctrl+b
      {0x2004, "ctrl+d", IndexEntry},
      {0x1205, "ctrl+e", EndEnvironment},
      {0x2D18, "ctrl+x", CloseGroup},
      {0x3F00, "f5", PlayMacroKey},
      {0x4200, "f8", PlayMacroKey},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Name(c.key), c.name) << std::hex << c.key;
    EXPECT_EQ(Command(c.key), c.command) << std::hex << c.key;
  }
}

TEST(KeyMapTest, SectionsHaveTheirSizesAndEveryNameIsDistinctWithinASection) {
  int exact = 0;
  // The set is shared by both loops, so a code that stands in both sections fails as well as one
  // repeated within a section.
  std::set<uint16_t> codes;
  for (const KeyMapEntry* e = kExactKeys; e->key != kKeyMapEnd; ++e, ++exact) {
    EXPECT_TRUE(codes.insert(e->key).second) << std::hex << e->key;
  }
  EXPECT_EQ(exact, kExactKeyCount);
  int extended = 0;
  std::set<std::string> names;
  for (const KeyMapEntry* e = kExtendedKeys; e->key != kKeyMapEnd; ++e, ++extended) {
    // Extended keys carry no character, so their low byte must be 0.
    EXPECT_EQ(e->key & 0xFF, 0) << std::hex << e->key;
    EXPECT_TRUE(codes.insert(e->key).second) << std::hex << e->key;
    EXPECT_TRUE(names.insert(Name(e->key)).second) << Name(e->key);
  }
  EXPECT_EQ(extended, kExtendedKeyCount);
  EXPECT_EQ(kCharacterKeys[0].key, kKeyMapEnd);
  // The section is indexed by character and its keys have 0xFF as high byte: entry 0x35 has the
  // key 0xFF35, which the cases above name "num5". Index 0 holds the end mark, since character 0
  // marks an extended key.
  for (int c = 1; c < 256; ++c) EXPECT_EQ(kCharacterKeys[c].key, 0xFF00 + c);
}

class KeyEventTest : public EditorFixture {};

TEST_F(KeyEventTest, ReportsTheKeyByNameWithItsHelpTopic) {
  SetState("ab|c");
  const std::pair<KeyCode, const char*> cases[] = {
      {0x1E01, "ctrl+a is unassigned"},
      {0x4300, "f9 is unassigned"},
      {0x9800, "<unknown key> is unassigned"},
  };
  for (const auto& [key, text] : cases) {
    // Cleared before each press, so that the topic found afterwards comes from this key and not
    // from the one before.
    ClearHelpContext();
    Press(key);
    // The row may go on after the message, so just its beginning is compared, as long as the
    // expected text.
    EXPECT_EQ(Row(24).substr(0, std::string(text).size()), text);
    EXPECT_EQ(MessageKind, MSG_KIND_ERROR);
    EXPECT_EQ(CurrentHelpContext(), HELP_UNASSIGNED);
    EXPECT_EQ(State(), "ab|c");
  }
  // With the display off only the help topic is pushed.
  ClearHelpContext();
  // With a known message in the row, the check below can tell that the key press wrote nothing
  // over it.
  ShowMessage(MSG_KIND_INFO, "before");
  DisplayEnable = 0;
  Press(0x4300);
  DisplayEnable = 1;
  EXPECT_EQ(Row(24).substr(0, 6), "before");
  EXPECT_EQ(CurrentHelpContext(), HELP_UNASSIGNED);
}

TEST_F(KeyEventTest, ALetterTypedWithItsScanCodeOrWithAltAndTheKeypadInserts) {
  SetState("|");
  Press(0x1E61);
  Press(0x0061);
  Press(0x0082);
  // The first two codes differ only in the scan code and both insert "a"; the third shows that a
  // byte above 0x7F goes in unchanged.
  EXPECT_EQ(State(), "aa\x82|");
}

TEST_F(KeyEventTest, ACommandThatSucceedsReplacesTheMessageByTheStatus) {
  SetState("ab|c\nd");
  // Leaves an error message in the row, which Left then replaces by the status because it
  // succeeds. The second round needs a new message, as the first one is gone by then.
  Press(0x4300);
  Press(KEY_LEFT);
  EXPECT_EQ(Row(24).substr(0, 7), " a.tex ");
  Press(0x4300);
  Press(KEY_UP);  // fails on line 0: the message stays
  EXPECT_EQ(Row(24).substr(0, 2), "f9");
}

}  // namespace
