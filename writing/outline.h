// The outline of a project: its headings from \part to \subparagraph, with
// the labels and the captions of figures and tables under them, across
// the files of the project in document order.
#pragma once

#include <string>
#include <vector>

#include "writing/project_index.h"

struct OutlineEntry {
  int level;  // from 0, the document's top heading level; labels and captions one below their
              // heading
  std::string text;  // as shown: "3 Results" is shown as the heading's text, "\label{x}" ...
  std::string file;  // normal path
  int line;          // from 0
  bool heading;
};

std::vector<OutlineEntry> BuildOutline(ProjectIndex* index, const std::string& root);
// The entry of the heading the cursor is under (the last heading before
// it in the cursor's file), or the first entry of that file, or 0.
int OutlineEntryAt(const std::vector<OutlineEntry>& entries, const std::string& file, int line);
// An entry's row in the list: indented by level, the file and line at the right.
std::string OutlineRow(const OutlineEntry& entry, int width);
