// The entries of a BibTeX database: each @type{key, with the author, year
// and title shown beside the key. Broken entries are skipped: an entry
// whose braces do not balance ends where the next line starts a new one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct BibEntry {
  std::string key;
  std::string author;  // at most kBibFieldShown characters each
  std::string year;
  std::string title;
};

constexpr size_t kBibFieldShown = 80;

// The entries in the order of the file; @string, @preamble and @comment
// are not entries.
std::vector<BibEntry> ReadBibEntries(std::string_view text);
