// The help topics written from the program itself: KEYS from the key map
// and the menu tree's hot keys, MOUSE from the menu tree. They are help
// sources like the files of help/text.
#pragma once

#include <string>

std::string HelpKeysSource();
std::string HelpMouseSource();
