/*
 * Checks the key map at two levels: the tables themselves, and what the editor does when a key
 * goes through them. The plain tests look codes up with KeyName and KeyLookup and walk the
 * sections, two of them up to their kKeyMapEnd entry and the character section by index. The
 * fixture tests press keys in a real buffer and read the outcome from the text, the message line
 * and the help topic. A key may have a name without a command, so the two are compared separately;
 * such a key reports itself as unassigned.
 */
#include "editor/key_map.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/console/key_codes.h"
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

// KeyName fills a buffer that the caller owns, which must have room for kKeyNameSize characters.
// Returning a std::string makes the comparisons look at the characters rather than at pointers.
std::string Name(KeyCode key) {
  char name[kKeyNameSize];
  KeyName(key, name);
  return name;
}

// KeyLookup gives null for a code it has no entry for. That becomes a null command here, so a code
// without an entry and an entry without a command look the same to the tests.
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
  // A null command marks a key that is not assigned. In the codes written as numbers the low byte
  // is the character: 0x1E61 and 0x0061 both end in 0x61, 'a', and must give the same name and
  // command.
  const Case cases[] = {
      {KEY_CTRL_A, "ctrl+a", nullptr},
      {KEY_F9, "f9", nullptr},
      {KEY_ALT_UP, "<unknown key>", nullptr},  // alt+Up: character 0, not in the map
      {KEY_NUM_LOCK, "num Lock", nullptr},
      {KEY_SHIFT_F1, "shift+f1", nullptr},
      {KEY_ALT_F10, "alt+f10", nullptr},
      {KEY_SPACE, "Space", InsertCharacter},
      {KEY_CTRL_BACKSPACE, "ctrl+Backsp", nullptr},
      {KEY_PAD_MINUS, "num-", nullptr},
      {0x2B5C, "\\", InsertCharacter},
      {0x1C1C, "ctrl+|", nullptr},
      // A letter with its scan code, and typed with Alt and the keypad.
      {0x1E61, "a", InsertCharacter},
      {0x0061, "a", InsertCharacter},
      {0x0082, "\x82", InsertCharacter},
      {0x0001, "num", InsertCharacter},  // the name is the byte itself, a prefix byte
      {KEY_PAD_7, "num7", InsertCharacter},
      {0xFF35, "num5", InsertCharacter},
      // Alt with keypad 9 is Tab; ctrl+i is the item template's key.
      {0x0009, "\t", TabCommand},
      {KEY_TAB, "Tab", TabCommand},
      {KEY_CTRL_I, "ctrl+i", InsertItem},
      {KEY_ALT_I, "alt+i", InsertItem},  // where the terminal sends ctrl+i as Tab
      // ctrl+m opens a line, Return splits it.
      {KEY_CTRL_M, "ctrl+m", OpenLine},
      {KEY_ALT_N, "alt+n", OpenLine},  // where the terminal sends ctrl+m as Return
      {KEY_RETURN, "Return", SplitLine},
      {KEY_ESC, "Esc", EscCommand},
      {KEY_BACKSPACE, "Backsp", Backspace},
      {KEY_BACK_TAB, "Back Tab", BackTab},
      {KEY_DEL, "Del", DeleteCharacter},
      {KEY_CTRL_LEFT, "ctrl+Left", DeleteToLineStart},
      {KEY_CTRL_RIGHT, "ctrl+Right", DeleteToLineEnd},
      {KEY_CTRL_Y, "ctrl+y", DeleteLine},
      {KEY_CTRL_F, "ctrl+f", ReformatParagraph},
      {KEY_CTRL_J, "ctrl+j", PasteAfter},
      {KEY_UP, "Up", CursorUp},
      {KEY_DOWN, "Down", CursorDown},
      {KEY_LEFT, "Left", CursorLeft},
      {KEY_RIGHT, "Right", CursorRight},
      {KEY_PGUP, "PgUp", PageUp},
      {KEY_PGDN, "PgDown", PageDown},
      {KEY_CTRL_PGUP, "ctrl+PgUp", FileStart},
      {KEY_CTRL_PGDN, "ctrl+PgDown", FileEnd},
      {KEY_HOME, "Home", LineStart},
      {KEY_END, "End", LineEnd},
      {KEY_CTRL_HOME, "ctrl+Home", WindowTop},
      {KEY_CTRL_END, "ctrl+End", WindowBottom},
      {KEY_CTRL_Z, "ctrl+z", WordRight},
      {KEY_CTRL_T, "ctrl+t", WordLeft},
      {KEY_CTRL_L, "ctrl+l", RepaintFlags},
      {KEY_CTRL_W, "ctrl+w", ExchangeCursorAndMark},
      {KEY_CTRL_K, "ctrl+k", MarkLine},
      {KEY_CTRL_N, "ctrl+n", SelectWord},
      {KEY_ALT_Y, "alt+y", ReactivateRegion},
      {KEY_CTRL_B, "ctrl+b", BeginEnvironment},
      {KEY_ALT_B, "alt+b", EnvironmentBlock},  // Shift+ctrl+b, where it arrives as ctrl+b
      {KEY_CTRL_D, "ctrl+d", IndexEntry},
      {KEY_CTRL_E, "ctrl+e", EndEnvironment},
      {KEY_CTRL_X, "ctrl+x", CloseGroup},
      {KEY_F5, "f5", PlayMacroKey},
      {KEY_F8, "f8", PlayMacroKey},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Name(c.key), c.name) << std::hex << c.key;
    EXPECT_EQ(Command(c.key), c.command) << std::hex << c.key;
  }
}

TEST(KeyMapTest, SectionsHaveTheirSizesAndEveryNameIsDistinctWithinASection) {
  int exact = 0;
  // The set is shared by the walks over the exact and the extended keys, so a code may not occur
  // twice even across these two sections. Names are collected for the extended section alone.
  std::set<uint16_t> codes;
  for (const KeyMapEntry* e = kExactKeys; e->key != kKeyMapEnd; ++e, ++exact) {
    EXPECT_TRUE(codes.insert(e->key).second) << std::hex << e->key;
  }
  EXPECT_EQ(exact, kExactKeyCount);
  int extended = 0;
  std::set<std::string> names;
  for (const KeyMapEntry* e = kExtendedKeys; e->key != kKeyMapEnd; ++e, ++extended) {
    // The character byte of an extended key must be zero; the key is told by its high byte.
    EXPECT_EQ(e->key & 0xFF, 0) << std::hex << e->key;
    EXPECT_TRUE(codes.insert(e->key).second) << std::hex << e->key;
    EXPECT_TRUE(names.insert(Name(e->key)).second) << Name(e->key);
  }
  EXPECT_EQ(extended, kExtendedKeyCount);
  EXPECT_EQ(kCharacterKeys[0].key, kKeyMapEnd);
  // The character section is indexed by character, with the end mark in place 0: entry 0x61 must
  // hold 0xFF61. An entry added or left out in the middle would shift those after it and fail
  // here.
  for (int c = 1; c < 256; ++c) EXPECT_EQ(kCharacterKeys[c].key, 0xFF00 + c);
}

class KeyEventTest : public EditorFixture {};

TEST_F(KeyEventTest, ReportsTheKeyByNameWithItsHelpTopic) {
  SetState("ab|c");
  const std::pair<KeyCode, const char*> cases[] = {
      {KEY_CTRL_A, "ctrl+a is unassigned"},
      {KEY_F9, "f9 is unassigned"},
      {KEY_ALT_UP, "<unknown key> is unassigned"},
  };
  for (const auto& [key, text] : cases) {
    // Cleared before each press, so that HELP_UNASSIGNED can come only from the key under test and
    // not from the one before.
    ClearHelpContext();
    Press(key);
    EXPECT_EQ(Row(24).substr(0, std::string(text).size()), text);
    EXPECT_EQ(MessageKind, MSG_KIND_ERROR);
    EXPECT_EQ(CurrentHelpContext(), HELP_UNASSIGNED);
    EXPECT_EQ(State(), "ab|c");
  }
  // With the display off only the help topic is pushed.
  ClearHelpContext();
  // Puts known text in the message line; an error written despite DisplayEnable being 0 would
  // replace it.
  ShowMessage(MSG_KIND_INFO, "before");
  DisplayEnable = 0;
  Press(KEY_F9);
  DisplayEnable = 1;
  EXPECT_EQ(Row(24).substr(0, 6), "before");
  EXPECT_EQ(CurrentHelpContext(), HELP_UNASSIGNED);
}

TEST_F(KeyEventTest, ALetterTypedWithItsScanCodeOrWithAltAndTheKeypadInserts) {
  SetState("|");
  Press(0x1E61);
  Press(0x0061);
  Press(0x0082);
  EXPECT_EQ(State(), "aa\x82|");
}

TEST_F(KeyEventTest, ACommandThatSucceedsReplacesTheMessageByTheStatus) {
  SetState("ab|c\nd");
  // The error has to be on the message line first, so that there is something for the successful
  // Left to replace with the status.
  Press(KEY_F9);
  Press(KEY_LEFT);
  EXPECT_EQ(Row(24).substr(0, 7), " a.tex ");
  Press(KEY_F9);
  Press(KEY_UP);  // fails on line 0: the message stays
  EXPECT_EQ(Row(24).substr(0, 2), "f9");
}

}  // namespace
