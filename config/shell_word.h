// File-name parts inserted into a command line for the shell.
#pragma once

#include <string>

// text as it stands when it holds only letters, digits and "_./+,:@%=-"
// (an empty text stays empty), else in single quotes, each ' written as '\''; so
// the shell reads it back unchanged whatever it holds.
std::string ShellWord(const std::string& text);
