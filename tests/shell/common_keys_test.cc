// The tables of the Common keys map against the designed map: nothing is
// lost and no key means two things.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/common_keys.h"
#include "editor/cursor_moves.h"
#include "editor/insert_text.h"
#include "editor/key_map.h"
#include "editor/mark_commands.h"
#include "shell/common_menu_keys.h"
#include "shell/menu_keys.h"
#include "shell/menu_tree.h"

namespace {

// Every key code either table names.
std::vector<uint16_t> AllKeys() {
  std::vector<uint16_t> keys;
  for (const KeyMapEntry* e = kExactKeys; e->key != kKeyMapEnd; ++e) keys.push_back(e->key);
  for (int c = 1; c <= 32; ++c) keys.push_back(kCharacterKeys[c].key);
  for (const KeyMapEntry* e = kExtendedKeys; e->key != kKeyMapEnd; ++e) keys.push_back(e->key);
  for (const KeyMapEntry* e = kCommonEditorKeys; e->key != kKeyMapEnd; ++e) keys.push_back(e->key);
  return keys;
}

std::set<CommandHandler> EditorCommands(bool common) {
  std::set<CommandHandler> commands;
  for (uint16_t key : AllKeys()) {
    const KeyMapEntry* e = KeyLookupIn(key, common);
    if (e && e->command) commands.insert(e->command);
  }
  return commands;
}

// The keys the shell takes before the editor sees them in the map.
std::set<uint16_t> ShellKeys(bool common) {
  UseMenuKeys(common);
  std::set<uint16_t> keys;
  for (int t = 1; MenuTitleAt(t); ++t) {
    for (MenuItem* item = MenuTitleAt(t)->items; item; item = item->next) {
      if (item->hotKey) keys.insert(item->hotKey);
    }
  }
  if (common) {
    for (const CommonCommandKey* c = kCommonCommandKeys; c->key; ++c) keys.insert(c->key);
    for (const KeyAlias* a = kCommonKeyAliases; a->key; ++a) {
      if (!a->withShift) keys.insert(a->key);
    }
  }
  UseMenuKeys(false);
  return keys;
}

TEST(CommonKeys, EveryEditorCommandKeepsAKeyAndNoneIsHiddenByAMenuKey) {
  std::set<CommandHandler> common = EditorCommands(true), designed = EditorCommands(false);
  // Ctrl+Home and Ctrl+End go to the very ends of the text, where the
  // designed file moves keep the cursor's column.
  designed.erase(FileStart);
  designed.erase(FileEnd);
  EXPECT_TRUE(std::includes(common.begin(), common.end(), designed.begin(), designed.end()));
  EXPECT_EQ(common.count(TextStart) + common.count(TextEnd), 2u);
  EXPECT_EQ(common.count(SelectAll), 1u);
  std::set<uint16_t> shell = ShellKeys(true);
  for (const KeyMapEntry* e = kCommonEditorKeys; e->key != kKeyMapEnd; ++e) {
    if (e->command) {
      EXPECT_EQ(shell.count(e->key), 0u) << "a menu key hides the editor's " << e->name + 1;
    }
  }
}

TEST(CommonKeys, EveryMenuItemKeepsItsItemAndTheDesignedKeysComeBack) {
  std::set<uint16_t> designed = ShellKeys(false);
  std::set<uint16_t> common = ShellKeys(true);
  EXPECT_EQ(ShellKeys(false), designed) << "switching back restores every key";
  for (uint16_t key : {KEY_CTRL_S, KEY_CTRL_O, KEY_CTRL_F, KEY_CTRL_H, KEY_CTRL_R, KEY_F3,
                       KEY_SHIFT_F3, KEY_CTRL_Z, KEY_CTRL_Y, KEY_CTRL_X, KEY_CTRL_C, KEY_CTRL_V,
                       KEY_CTRL_G, KEY_CTRL_Q, KEY_CTRL_W, KEY_CTRL_TAB, KEY_ALT_1, KEY_ALT_9}) {
    EXPECT_EQ(common.count(key), 1u) << std::hex << key;
  }
  EXPECT_EQ(designed.count(KEY_CTRL_W), 0u);
  // Editor keys of the designed map the shell takes in the common one have
  // no editor command there.
  for (uint16_t key : {KEY_CTRL_F, KEY_CTRL_X, KEY_CTRL_Y, KEY_CTRL_Z, KEY_CTRL_W}) {
    const KeyMapEntry* e = KeyLookupIn(key, true);
    EXPECT_TRUE(e && !e->command) << std::hex << key;
  }
}

// The README's table and list name every key the map changes.
TEST(CommonKeys, TheReadmeNamesEveryKeyOfTheMap) {
  std::ifstream in(PW_SOURCE_DIR "/README.md");
  std::stringstream text;
  text << in.rdbuf();
  std::string readme = text.str();
  size_t from = readme.find("- Common keys:");
  ASSERT_NE(from, std::string::npos);
  std::string section = readme.substr(from, readme.find("- Macros:", from) - from);
  // The key's name as the README writes it: "Ctrl+Left", "Alt+Backspace".
  auto spelled = [](uint16_t key) {
    char name[kKeyNameSize];
    KeyName(key, name);
    std::string out;
    for (const char* p = name; *p; ++p) {
      bool start = p == name || p[-1] == '+';
      out += start ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
    }
    size_t at = out.find("Backsp");
    if (at != std::string::npos) out.replace(at, 6, "Backspace");
    return out;
  };
  std::vector<uint16_t> keys;
  for (const KeyMapEntry* e = kCommonEditorKeys; e->key != kKeyMapEnd; ++e) {
    if (e->command && e->key != KEY_INS) keys.push_back(e->key);
  }
  for (const MenuKeyChange* m = kCommonMenuKeys; m->title; ++m) {
    if (m->key) keys.push_back(m->key);
  }
  // The files by number are written as a range, "Alt+1 ... Alt+9".
  for (const CommonCommandKey* c = kCommonCommandKeys; c->key; ++c) {
    if (c->key <= KEY_ALT_1 || c->key >= KEY_ALT_9) keys.push_back(c->key);
  }
  for (uint16_t key : keys) {
    EXPECT_NE(section.find(spelled(key)), std::string::npos) << spelled(key);
  }
}

}  // namespace
