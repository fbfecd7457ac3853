// Removing the blanks a user typed before a setting.
#pragma once

// Removes the blanks (space, tab, line feed, vertical tab, form feed,
// carriage return) at the start of text, in place. -1: the text was empty
// or all blanks and is now empty; 0: it began with a non-blank and is
// unchanged; 1: the blanks were removed.
int StripLeadingBlanks(char* text);
