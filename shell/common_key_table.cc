// The menu keys of the "Common keys" map and its keys for commands that
// are no menu item. An item not listed keeps its designed key.
#include "core/console/key_codes.h"
#include "shell/common_menu_keys.h"
#include "shell/menu_keys.h"
#include "shell/menu_tree.h"
#include "shell/search.h"

const MenuKeyChange kCommonMenuKeys[] = {
    {MENU_FILE, FILE_SET, 0},  // F3 finds the next match
    {MENU_FILE, FILE_ADD, KEY_CTRL_O},
    {MENU_FILE, FILE_NEXT, KEY_CTRL_TAB},
    {MENU_FILE, FILE_EXIT, KEY_CTRL_Q},
    {MENU_EDIT, EDIT_SEARCH, KEY_CTRL_F},
    {MENU_EDIT, EDIT_QUERY, KEY_CTRL_H},
    {MENU_EDIT, EDIT_CONTINUE, KEY_F3},
    {MENU_EDIT, EDIT_CUT, KEY_CTRL_X},
    {MENU_EDIT, EDIT_COPY, KEY_CTRL_C},
    {MENU_EDIT, EDIT_PASTE, KEY_CTRL_V},
    {MENU_EDIT, EDIT_GOTO_MARK, KEY_ALT_G},  // Ctrl+R replaces
    {MENU_EDIT, EDIT_UNDO, KEY_CTRL_Z},
    {MENU_EDIT, EDIT_REDO, KEY_CTRL_Y},
    {0, 0, 0},
};

const KeyAlias kCommonKeyAliases[] = {
    {KEY_CTRL_R, KEY_CTRL_H, false},
    // Without a keyboard protocol Ctrl+H arrives as Ctrl+Backspace.
    {KEY_CTRL_BACKSPACE, KEY_CTRL_H, false},
    {KEY_CTRL_Z, KEY_CTRL_Y, true},
    {KEY_ALT_F4, KEY_CTRL_Q, false},
    {KEY_ALT_F2, KEY_CTRL_TAB, false},
    {KEY_PAD_MINUS, KEY_CTRL_X, false},
    {KEY_PAD_PLUS, KEY_CTRL_C, false},
    {KEY_CTRL_INS, KEY_CTRL_C, false},
    {KEY_INS, KEY_CTRL_V, true},  // Ins alone switches overwrite
    {0, 0, false},
};

const CommonCommandKey kCommonCommandKeys[] = {
    {KEY_CTRL_S, "File: Save under its name", SaveNowCommand, 0},
    {KEY_CTRL_W, "File: Close the file", CloseFileCommand, 0},
    {KEY_SHIFT_F3, "Edit: Previous match", ContinueBackward, 0},
    {KEY_ALT_1, "File 1 of the file list", FileByNumberCommand, 0},
    {KEY_ALT_2, "File 2 of the file list", FileByNumberCommand, 1},
    {KEY_ALT_3, "File 3 of the file list", FileByNumberCommand, 2},
    {KEY_ALT_4, "File 4 of the file list", FileByNumberCommand, 3},
    {KEY_ALT_5, "File 5 of the file list", FileByNumberCommand, 4},
    {KEY_ALT_6, "File 6 of the file list", FileByNumberCommand, 5},
    {KEY_ALT_7, "File 7 of the file list", FileByNumberCommand, 6},
    {KEY_ALT_8, "File 8 of the file list", FileByNumberCommand, 7},
    {KEY_ALT_9, "File 9 of the file list", FileByNumberCommand, 8},
    {0, nullptr, nullptr, 0},
};
