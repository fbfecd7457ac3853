// What one LaTeX file holds: its headings, labels, captions and the files
// it reads, in the order they come, and the names it defines. The writing
// aids show them; the \input tree is walked through them. Comments and
// verbatim text hold nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class FactKind : uint8_t {
  SECTION,  // level 0 (\part) .. 6 (\subparagraph)
  LABEL,
  CAPTION,  // text is the caption, detail the float ("figure", "table", ...)
  // text is the name as written (after an \import's folder), detail the
  // command without backslash ("input", "include", "subimport", ...).
  INCLUDE,
};

struct Fact {
  FactKind kind;
  int8_t level = 0;
  bool starred = false;
  int line = 0;  // from 0
  std::string text;
  std::string detail;
};

struct FileFacts {
  std::vector<Fact> items;                  // in the order of the text
  std::vector<std::string> commands;        // \newcommand and the like, without backslash
  std::vector<std::string> environments;    // every \begin and \newenvironment name
  std::vector<std::string> bibliographies;  // names as written, one per entry
};

// Sectioning levels: 0 for part .. 6 for subparagraph, -1 for other names.
int SectionLevel(const std::string& command);

FileFacts ScanTexFile(const std::vector<std::string>& lines);
