// Counting what a reader reads: the words of the running text, of the
// headings and of the captions, and the math formulas. Command names,
// the arguments of commands that hold no text (labels, references,
// citations, file names, lengths ...), environments' names and options,
// comments and math are not words. With \begin{document} only the
// document body counts.
#pragma once

#include <string>
#include <vector>

struct WordCounts {
  int text = 0;      // words of the running text (footnotes included)
  int headings = 0;  // words of \part .. \subparagraph titles
  int captions = 0;  // words of captions
  int headingCount = 0;
  int floatCount = 0;   // figures and tables
  int inlineMath = 0;   // $..$ and \(..\)
  int displayMath = 0;  // $$..$$, \[..\] and the math environments

  WordCounts& operator+=(const WordCounts& other);
  int Words() const { return text + headings + captions; }
};

WordCounts CountWords(const std::vector<std::string>& lines);
