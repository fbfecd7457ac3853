// The writing aids' readers over any bytes: a .bib database, a LaTeX file
// (its facts, its word count, its text for spelling) and the completion
// context of every column of its first line. Each must end and keep to the
// input: keys, columns and the checked text's length.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "latex/file_facts.h"
#include "writing/bib_entries.h"
#include "writing/completion.h"
#include "writing/spell_text.h"
#include "writing/word_count.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const BibEntry& entry : ReadBibEntries(text)) {
    if (entry.key.empty() || entry.key.size() > size) std::abort();
    if (entry.author.size() > kBibFieldShown || entry.title.size() > kBibFieldShown) std::abort();
  }
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= size) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = size;
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  FileFacts facts = ScanTexFile(lines);
  for (const Fact& fact : facts.items) {
    if (fact.line < 0 || fact.line >= static_cast<int>(lines.size())) std::abort();
  }
  WordCounts counts = CountWords(lines);
  if (counts.Words() < 0 || counts.Words() > static_cast<int>(size)) std::abort();
  SpellLineState state;
  for (const std::string& line : lines) {
    if (SpellCheckedText(line, &state, size % 2).size() != line.size()) std::abort();
  }
  const std::string& first = lines[0];
  for (int column = 0; column <= static_cast<int>(first.size()) && column < 300; ++column) {
    CompletionContext context = FindCompletionContext(first, column);
    if (context.kind == CompletionKind::NONE) continue;
    if (context.start < 0 || context.start > column || context.end < column ||
        context.end > static_cast<int>(first.size()))
      std::abort();
  }
  OpenEnvironment(lines, static_cast<int>(lines.size()) - 1, 10);
  return 0;
}
