// Spell checking: steps through the misspelled words of the file from the
// cursor to its end with hunspell, marking each on screen, and offers its
// suggestions: Replace, Replace All, Skip, Add (to the personal
// dictionary) or Stop.
#pragma once

#include <string>

int SpellCheckCommand(int id);

// The dictionary used (empty: the one the language setting names) and
// whether comments are checked too.
extern std::string SpellDictionary;
extern bool SpellComments;
// The personal dictionary's file; empty for hunspell's own.
extern std::string SpellPersonalDictionary;
