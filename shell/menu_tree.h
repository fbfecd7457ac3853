// The menu bar's contents: six titles and their items. Every command of the
// program is one of these items, so this is also the command list; the
// items' positions are what command ids name.
#pragma once

#include "ui/menu.h"

// Title positions on the bar.
enum : int {
  MENU_FILE = 1,
  MENU_UTILITIES = 2,
  MENU_EDIT = 3,
  MENU_OPTIONS = 4,
  MENU_MISC = 5,
  MENU_HELP = 6,
};

// Item positions (separators count).
enum : int {
  FILE_SET = 1,
  FILE_ADD = 2,
  FILE_VISIT = 3,
  FILE_SAVE = 4,
  FILE_LAST = 5,
  FILE_PREVIOUS = 6,
  FILE_NEXT = 7,
  FILE_MERGE = 8,
  FILE_DOS_SHELL = 10,
  FILE_DOS_COMMAND = 11,
  FILE_SAVE_EXIT = 13,
  FILE_EXIT = 14,
};
enum : int {
  UTIL_TEX = 1,
  UTIL_BUILD = 2,
  UTIL_PREVIEW = 3,
  UTIL_PRINT = 4,
  UTIL_POSTSCRIPT = 5,
  UTIL_VIEW_ERRORS = 7,
  UTIL_ERROR_LOG = 8,
  UTIL_USER_SEPARATOR = 9,  // only while user entries exist
  UTIL_USER_FIRST = 10,     // user entry k is at 10 + k
};
constexpr int kUserEntries = 14;
enum : int {
  EDIT_SEARCH = 1,
  EDIT_QUERY = 2,
  EDIT_CONTINUE = 3,
  EDIT_CUT = 5,
  EDIT_COPY = 6,
  EDIT_PASTE = 7,
  EDIT_GOTO_LINE = 9,
  EDIT_GOTO_MARK = 10,
  EDIT_SET_MARK = 11,
  EDIT_UNDO = 13,
  EDIT_REDO = 14,
  EDIT_PACK = 16,
  EDIT_SETTINGS = 17,
  EDIT_COMPLETE = 19,
};
enum : int {
  OPTIONS_TEX = 1,
  OPTIONS_PREVIEW = 2,
  OPTIONS_PRINT = 3,
  OPTIONS_POSTSCRIPT = 4,
  OPTIONS_DRIVER = 5,
  OPTIONS_PAGES = 6,
  OPTIONS_CUSTOMIZE = 8,
};
enum : int {
  MISC_ABOUT = 1,
  MISC_MEMORY = 2,
  MISC_VIEW_OUTPUT = 4,
  MISC_OUTLINE = 6,
  MISC_WORD_COUNT = 7,
  MISC_SPELLING = 8,
};
enum : int {
  HELP_CONTENTS_ITEM = 1,
  HELP_LAST_TOPIC_ITEM = 2,
  HELP_CURRENT_TOPIC_ITEM = 3,
  HELP_KEYS_ITEM = 4,
  HELP_MOUSE_ITEM = 5,
};

// The title at a position (1-6), or null.
MenuTitle* MenuTitleAt(int position);
// The item at a position of a title, or null.
MenuItem* MenuItemAt(int title, int row);

// The fixed part of the Utilities menu ends with "View &Error Log...";
// BuildUtilitiesMenu appends the user entries after it.
MenuItem* UtilitiesFixedEnd();
