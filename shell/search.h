// Search, query search and replace, and Continue: one command in three
// modes, with the options and the range kept between commands.
#pragma once

#include <cstdint>

enum : int {
  SEARCH_MODE_FIND = 0,
  SEARCH_MODE_QUERY = 1,
  SEARCH_MODE_CONTINUE = 2,
};

// The search options word (SEARCH_* bits), kept in kVarSearchOptions.
extern uint16_t SearchOptions;

int SearchCommand(int mode);

// The Edit menu's items: Search (Ctrl+S), Query s&r (Ctrl+Q), Continue
// (Alt+Q).
int SearchItem(int id);
int QuerySearchItem(int id);
int ContinueSearchItem(int id);
// The last search once more toward the start of the text, without
// replacing; the options stay as they were.
int ContinueBackward(int id);

// Links the options word to the profile and the status line's search
// message to Continue.
void InstallSearch();
