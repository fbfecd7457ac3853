// The editor keys of the "Common keys" map that differ from the designed
// map. The keys most editors give to saving, searching, the clipboard and
// undo are menu keys in that map (shell/common_key_table.cc); the editor
// commands they displace move to the keys below, so that every command
// keeps a key.
#include <iterator>

#include "core/console/key_codes.h"
#include "editor/clipboard.h"
#include "editor/common_keys.h"
#include "editor/cursor_moves.h"
#include "editor/delete_commands.h"
#include "editor/group_commands.h"
#include "editor/mark_commands.h"
#include "editor/mode_commands.h"
#include "editor/paste_text.h"
#include "editor/reformat.h"
#include "editor/word_moves.h"

#define CTRL "\x02"
#define ALT "\x04"

const KeyMapEntry kCommonEditorKeys[] = {
    {KEY_CTRL_LEFT, CTRL "Left", WordLeft},
    {KEY_CTRL_RIGHT, CTRL "Right", WordRight},
    {KEY_CTRL_HOME, CTRL "Home", TextStart},
    {KEY_CTRL_END, CTRL "End", TextEnd},
    {KEY_CTRL_PGUP, CTRL "PgUp", WindowTop},
    {KEY_CTRL_PGDN, CTRL "PgDown", WindowBottom},
    {KEY_CTRL_A, CTRL "a", SelectAll},
    {KEY_CTRL_J, CTRL "j", ReformatParagraph},
    {KEY_ALT_J, ALT "j", PasteAfter},
    {KEY_ALT_C, ALT "c", CloseGroup},
    {KEY_ALT_D, ALT "d", DeleteLine},
    {KEY_ALT_X, ALT "x", ExchangeCursorAndMark},
    {KEY_ALT_BACKSPACE, ALT "Backsp", DeleteToLineStart},
    {KEY_ALT_DEL, ALT "Del", DeleteToLineEnd},
    {KEY_INS, "Ins", ToggleOverwrite},    // with Shift: Edit: Paste
    {KEY_CTRL_TAB, CTRL "Tab", nullptr},  // File: Next
    {KEY_CTRL_INS, CTRL "Ins", nullptr},  // Edit: Copy
    // Taken by menu items in this map; the editor never sees them.
    {KEY_CTRL_F, CTRL "f", nullptr},
    {KEY_CTRL_X, CTRL "x", nullptr},
    {KEY_CTRL_Y, CTRL "y", nullptr},
    {KEY_CTRL_Z, CTRL "z", nullptr},
    {KEY_CTRL_W, CTRL "w", nullptr},
    {kKeyMapEnd, "", nullptr},
};
