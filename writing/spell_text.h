// The text of a LaTeX line that spelling is checked in: everything else
// (commands, the arguments of commands that hold names such as labels,
// citations and file names, math, verbatim text, and comments unless
// asked for) becomes blanks, so that columns stay where they are.
#pragma once

#include <string>
#include <string_view>

// What a line hands on to the next: the text that ends the math or
// verbatim text it leaves open.
struct SpellLineState {
  std::string until;
};

std::string SpellCheckedText(std::string_view line, SpellLineState* state, bool comments);
