// The LaTeX names the source readers tell apart: commands whose arguments
// hold names or settings rather than text, and the kinds of environments.
#pragma once

#include <initializer_list>
#include <string_view>

inline bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) {
    if (n == name) return true;
  }
  return false;
}

// Labels, references, citations, file names, packages, lengths, counters,
// colours, definitions, URLs: nobody reads these arguments as words.
bool TakesNames(std::string_view command);
// equation, align, ... and displaymath, starred or not.
bool IsMathEnvironment(std::string_view env);
// verbatim, lstlisting, minted, comment: their text is not LaTeX.
bool IsVerbatimEnvironment(std::string_view env);
// figure, table and their relatives: the floats captions belong to.
bool IsFloatEnvironment(std::string_view env);
