// Spell checking: steps through the misspelled words of the file from the
// cursor to its end with hunspell, marking each on screen, and offers its
// suggestions: Replace, Replace All, Skip, Add (to the personal
// dictionary) or Stop.
#pragma once

#include <cstdint>
#include <string>

int SpellCheckCommand(int id);

// kVarSpellFlags: comments are checked too.
constexpr uint16_t SPELL_COMMENTS = 0x0001;

// The dictionary of the settings (kVarSpellDictionary), or the one the
// language setting names when none is set or it is not installed.
std::string SpellDictionaryInUse();

// The personal dictionary's file; empty for hunspell's own.
extern std::string SpellPersonalDictionary;
