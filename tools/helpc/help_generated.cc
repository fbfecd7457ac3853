/*
 * Turns the program's key tables and menu tree into help source text for the help compiler.
 * KeysTopic runs once for each of the two key maps: it switches the menu hot keys to that map,
 * writes the menu rows, gathers the editor keys by command through Collect and prints them in the
 * order of kCommands. HelpMouseSource walks the same menu tree for its list of titles. Table rows
 * go through Row, which wraps and escapes them, while headings and markup are appended as they
 * stand. The choice of menu keys is shared state, so KeysTopic ends by selecting the designed keys
 * again.
 */
#include "tools/helpc/help_generated.h"

#include <cstdio>
#include <string>
#include <vector>

#include "editor/clipboard.h"
#include "editor/cursor_moves.h"
#include "editor/delete_commands.h"
#include "editor/environment_commands.h"
#include "editor/flag_indicators.h"
#include "editor/group_commands.h"
#include "editor/index_entry.h"
#include "editor/insert_text.h"
#include "editor/key_map.h"
#include "editor/macro_keys.h"
#include "editor/mark_commands.h"
#include "editor/mode_commands.h"
#include "editor/reformat.h"
#include "editor/split_line.h"
#include "editor/tab_commands.h"
#include "editor/word_moves.h"
#include "core/console/key_codes.h"
#include "editor/common_keys.h"
#include "shell/common_menu_keys.h"
#include "shell/menu_keys.h"
#include "shell/menu_tree.h"

namespace {

// Row lays its table out by these two. The text column gets 59 - 16 = 43 characters, and 59 must
// stay the viewer's width, because table lines start with a blank and are therefore not wrapped
// again by the help compiler.
constexpr size_t kKeyColumn = 16;
constexpr size_t kWidth = 59;

// What each command of the key map does, in the order the topic lists them.
struct CommandText {
  CommandHandler command;
  const char* text;
};

// Entries are matched to the key map by the handler's address. A command that has no key in the
// map being described gets no row, so one table serves both maps.
const CommandText kCommands[] = {
    {CursorLeft, "Cursor one column left"},
    {CursorRight, "Cursor one column right"},
    {CursorUp, "Cursor one line up"},
    {CursorDown, "Cursor one line down"},
    {WordLeft, "Cursor to the start of the word on the left"},
    {WordRight, "Cursor to the start of the word on the right"},
    {LineStart, "Cursor to the start of the line"},
    {LineEnd, "Cursor to the end of the line"},
    {PageUp, "One window up"},
    {PageDown, "One window down"},
    {WindowTop, "Cursor to the top line of the window"},
    {WindowBottom, "Cursor to the bottom line of the window"},
    {FileStart, "Cursor to the start of the file"},
    {TextStart, "Cursor to the very start of the file"},
    {TextEnd, "Cursor to the very end of the file"},
    {FileEnd, "Cursor to the end of the file"},
    {SplitLine, "Split the line at the cursor (a new line)"},
    {OpenLine, "Insert an empty line above the cursor line"},
    {TabCommand, "Tab: to the next tab stop, or indent a marked block"},
    {BackTab, "Back to the previous tab stop, or unindent a marked block"},
    {Backspace, "Delete the character left of the cursor"},
    {DeleteCharacter,
     "Delete the character under the cursor, or the marked region; with Shift at the line end, "
     "join the next line"},
    {DeleteLine, "Delete the cursor line"},
    {DeleteToLineStart, "Delete everything left of the cursor"},
    {DeleteToLineEnd, "Delete from the cursor to the end of the line"},
    {EscCommand, "Drop the mark and show the status line again"},
    {MarkLine, "Mark the cursor line"},
    {SelectWord, "Mark the word under the cursor"},
    {SelectAll, "Mark the whole text"},
    {ExchangeCursorAndMark, "Exchange the cursor and the mark"},
    {ReactivateRegion, "Mark the last region again"},
    {PasteAfter, "Paste the clipboard; the cursor goes after the text"},
    {ReformatParagraph, "Reformat the marked lines, or the paragraph at the cursor"},
    {BeginEnvironment, "\\begin{...} of an environment: press its Environment Key"},
    {EndEnvironment, "\\end{...} of an environment: press its Environment Key"},
    {EnvironmentBlock, "Put a whole environment around the marked lines"},
    {InsertItem, "Insert an \\item line"},
    {CloseGroup, "Close the innermost open group or environment"},
    {IndexEntry, "\\index{...} of the marked word"},
    {PlayMacroKey, "Play the keyboard macro of this key"},
    {RepaintFlags, "Repaint the flag indicators"},
    {ToggleOverwrite, "Switch between insert and overwrite"},
};

// Doubles each '@', since a single one starts markup in a help source. Row calls it only after a
// line has been cut to width, so the extra '@', which the viewer does not show, is not counted as
// a column.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '@') out += '@';
  }
  return out;
}

// Text without the '&' that marks a hot letter ("&&" keeps one).
std::string Plain(const char* text) {
  // "&File" gives "File" and "A&&B" gives "A&B". A '&' at the very end is dropped, as the NUL
  // after it is not a second '&'.
  std::string out;
  for (const char* p = text; *p; ++p) {
    if (*p == '&' && p[1] != '&') continue;
    if (*p == '&') ++p;
    out += *p;
  }
  return out;
}

// Lines of a table: the keys in the first column, the text wrapped beside.
void Row(std::string& out, const std::string& keys, const std::string& text) {
  // The leading blank makes the help compiler keep the line as it stands instead of joining it
  // into a paragraph.
  std::string line = " " + keys;
  // Keys of up to 14 characters share a line with the text and leave at least one blank between
  // the columns. From 15 on, the blank and the keys fill the 16 columns, so the keys get a line of
  // their own and the text starts on the next one.
  if (line.size() >= kKeyColumn) {
    out += Escape(line) + "\n";
    line.clear();
  }
  line.resize(kKeyColumn, ' ');
  std::string rest = text;
  while (!rest.empty()) {
    size_t room = kWidth - kKeyColumn;
    size_t cut = rest.size();
    if (cut > room) {
      // A blank at index 43 still counts, because the 43 characters before it just fit. The text
      // for DeleteCharacter is first cut at index 41, after "cursor, or". A word too long for the
      // column is split at 43.
      cut = rest.rfind(' ', room);
      if (cut == std::string::npos || cut == 0) cut = room;
    }
    out += Escape(line + rest.substr(0, cut)) + "\n";
    // The blank at the cut is swallowed so that the next line starts flush with the column. After
    // a split inside a word there is no blank, and no character may be lost.
    rest = cut < rest.size() ? rest.substr(cut + (rest[cut] == ' ' ? 1 : 0)) : "";
    line.assign(kKeyColumn, ' ');
  }
}

std::string Name(uint16_t key) {
  char name[kKeyNameSize];
  KeyName(key, name);
  return name;
}

// One command with the names of its keys, in the order Collect met them. The list holds at least
// one name, because an entry is made together with its first key.
struct Bound {
  CommandHandler command;
  std::vector<std::string> keys;
};

// Adds the key to its command's entry, or starts a new entry at the first key of a command. Thus
// each command has a single entry and its keys end up in one row.
void Collect(std::vector<Bound>& bound, CommandHandler command, uint16_t key) {
  // Keys that merely type their character are covered by the closing paragraph of the topic, not
  // by rows.
  if (!command || command == InsertCharacter) return;
  // A character typed with Alt and the keypad has no name of its own.
  if ((key >> 8) == 0) return;
  for (Bound& b : bound) {
    if (b.command == command) {
      b.keys.push_back(Name(key));
      return;
    }
  }
  bound.push_back(Bound{command, {Name(key)}});
}

std::string Join(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& k : keys) out += (out.empty() ? "" : ", ") + k;
  return out;
}


// The topic of one key map: the designed one (KEYS) or Common keys
// (KEYSCOMMON).
std::string KeysTopic(bool common) {
  // Must come before the menu loop, which reads the hot keys out of the menu items.
  UseMenuKeys(common);
  std::string out = common ? "@topic KEYSCOMMON\n@title Key Assignments: Common keys\n"
                           : "@topic KEYS\n@title Key Assignments\n";
  out +=
      "Every key of the program, as its key map and its menus assign them. The keys of the "
      "menu items work wherever no dialog is open; the editor keys work in the text. Keys not "
      "listed are unassigned (see @[UNASSIGNED]). See also @[MOUSE] and @[DEFAULT|Contents].\n";
  out += common ? "These are the keys of the @bCommon keys@r map (Editor Settings); Penwright's "
                  "own keys: @[KEYS].\n"
                : "These are Penwright's own keys; the @bCommon keys@r map of Editor Settings "
                  "has those of @[KEYSCOMMON].\n";
  out += "\n@bKeys everywhere\n";
  Row(out, Name(0x3B00), "Help on what is on the screen, or on the marked word");
  Row(out, Name(0x260C), "Start or end recording a keyboard macro");
  Row(out, "Esc", "Close the open menu or dialog");
  out += "\n@bMenu commands\n";
  // Titles are counted from 1, and a null title ends the menu bar.
  for (int t = 1; MenuTitleAt(t); ++t) {
    MenuTitle* title = MenuTitleAt(t);
    for (MenuItem* item = title->items; item; item = item->next) {
      // An item without a text or without a hot key has nothing to show in a table of keys.
      if (!item->text || !item->hotKey) continue;
      Row(out, Name(item->hotKey), Plain(title->text) + ": " + Plain(item->text));
    }
  }
  // These extra keys belong to the Common keys map alone. Both tables end with an entry whose key
  // is 0.
  if (common) {
    for (const CommonCommandKey* c = kCommonCommandKeys; c->key; ++c) Row(out, Name(c->key), c->what);
    for (const KeyAlias* a = kCommonKeyAliases; a->key; ++a) {
      // The name of the key code alone would not show the Shift that this alias needs, so it is
      // spelled out here.
      std::string key = a->withShift && a->key == KEY_CTRL_Z ? "ctrl+shift+z" : Name(a->key);
      Row(out, key, "As " + Name(a->standsFor));
    }
  }
  Row(out, "Ins", "Without Shift: switch between insert and overwrite");
  // The blank in front keeps this a line of its own below the table; without it the help compiler
  // would treat it as paragraph text.
  out += " Alt and a menu's hot letter open that menu.\n";

  // Each key with the command it has in this map.
  std::vector<Bound> bound;
  // The tables walked below only supply candidate keys. The command is looked up afresh in the map
  // being described, so a key that the Common keys map assigns differently is listed under its
  // command there.
  auto collect = [&](uint16_t key) {
    const KeyMapEntry* e = KeyLookupIn(key, common);
    if (e) Collect(bound, e->command, key);
  };
  for (const KeyMapEntry* e = kExactKeys; e->key != kKeyMapEnd; ++e) collect(e->key);
  // Codes 1 to 32 are the control characters and the blank.
  for (int c = 1; c <= 32; ++c) collect(kCharacterKeys[c].key);
  for (const KeyMapEntry* e = kExtendedKeys; e->key != kKeyMapEnd; ++e) collect(e->key);
  if (common) {
    for (const KeyMapEntry* e = kCommonEditorKeys; e->key != kKeyMapEnd; ++e) {
      // Keys that the designed map also has are left to the loops above; collecting them again
      // would name them twice in a row.
      if (!DesignedKeyLookup(e->key)) collect(e->key);
    }
  }
  out += "\n@bEditor keys\n";
  // The outer loop sets the order of the rows; bound itself is in the order of the key tables.
  for (const CommandText& c : kCommands) {
    for (const Bound& b : bound) {
      if (b.command == c.command) Row(out, Join(b.keys), c.text);
    }
  }
  bool others = false;
  for (const Bound& b : bound) {
    bool known = false;
    for (const CommandText& c : kCommands) known = known || c.command == b.command;
    if (known) continue;
    if (!others) out += "\n@bMore editor keys\n";
    others = true;
    Row(out, Join(b.keys), "");
    // A command bound to a key but absent from kCommands is reported by its first key. It is only
    // a warning, and the topic is still produced.
    std::fprintf(stderr, "helpc: warning: no text for the command of %s\n", b.keys[0].c_str());
  }
  out +=
      "\nEvery other character key types its character; Alt with the digits of the numeric "
      "keypad types the character of that code.\n";
  // Leaves the designed menu keys selected, whichever topic was built.
  UseMenuKeys(false);
  return out;
}

}  // namespace

// C++ does not fix which of the two calls runs first. Either order gives the same text, because
// each call selects its own menu keys before it reads them.
std::string HelpKeysSource() {
  return KeysTopic(false) + KeysTopic(true);
}

std::string HelpMouseSource() {
  std::string out =
      "@topic MOUSE\n"
      "@title Mouse Functions\n"
      "@bIn the text\n"
      "- A click puts the cursor where the pointer is and drops the mark.\n"
      "- A double click marks the word under the pointer.\n"
      "- Holding the left button and moving the pointer marks a region; above or below the "
      "text the window scrolls.\n"
      "- Holding the right button scrolls the text: the further the pointer is from the "
      "middle of the window, the faster.\n"
      "- The wheel scrolls the text.\n"
      "\n"
      "@bThe menu bar\n"
      "A click on a title opens its menu; a click on an item runs it, a click outside closes "
      "the menu. The titles:\n";
  for (int t = 1; MenuTitleAt(t); ++t) {
    MenuTitle* title = MenuTitleAt(t);
    std::string items;
    for (MenuItem* item = title->items; item; item = item->next) {
      // Unlike in KeysTopic, items without a hot key are listed too, since a click reaches them.
      if (!item->text) continue;
      items += (items.empty() ? "" : ", ") + Plain(item->text);
    }
    Row(out, Plain(title->text), items);
  }
  out +=
      "\n@bThe status line\n"
      "- A click on its first column saves the file under a new name.\n"
      "- A click on the file name loads the next file of the file list, a right click the "
      "previous one.\n"
      "- A click on the cursor field exchanges the cursor and the mark.\n"
      "- A click on the length field packs the edit buffer (see @[PACK]).\n"
      "- A click further right moves the cursor to the mark.\n"
      "- A click on a TeX error message shows the error log (see @[VIEWERR]).\n"
      "\n"
      "@bDialogs and lists\n"
      "A click on a button presses it; on a field or a list entry it moves there. A double "
      "click on a list entry chooses it. The arrows and the bar at the right of a list "
      "scroll it; the knob can be dragged. See @[BOXES_MOUSE].\n"
      "\n"
      "@bIn the help\n"
      "A click on a button in the text follows it. See @[HELP_VIEWER].\n"
      "\n"
      "See also @[KEYS] and @[DEFAULT|Contents].\n";
  return out;
}
