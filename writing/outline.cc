/*
 * Builds the document outline from the facts of the project index and formats its rows.
 * BuildOutline collects headings, labels and captions in the order Walk delivers them, then shifts
 * the levels so that the highest heading is at 0. OutlineEntryAt finds the entry for a place in a
 * file, and OutlineRow fits one entry into a given width.
 */
#include "writing/outline.h"

#include <algorithm>
#include <filesystem>

namespace {

// Matches inside the name, so figure* and wrapfigure give Figure, and longtable gives Table.
std::string CaptionTitle(const std::string& floatName) {
  if (floatName.rfind("figure", 0) == 0 || floatName.find("figure") != std::string::npos)
    return "Figure";
  if (floatName.find("table") != std::string::npos) return "Table";
  return "Caption";
}

}  // namespace

std::vector<OutlineEntry> BuildOutline(ProjectIndex* index, const std::string& root) {
  std::vector<OutlineEntry> entries;
  // Level of the last heading, kept across files; labels and captions go one below it, and to 0
  // before the first heading.
  int level = -1;
  index->Walk(root, [&](const std::string& file, const Fact& fact) {
    switch (fact.kind) {
      case FactKind::SECTION:
        level = fact.level;
        entries.push_back(
            {level, fact.starred ? fact.text + " *" : fact.text, file, fact.line, true});
        break;
      case FactKind::LABEL:
        entries.push_back({level + 1, "\\label{" + fact.text + "}", file, fact.line, false});
        break;
      case FactKind::CAPTION:
        entries.push_back(
            {level + 1, CaptionTitle(fact.detail) + ": " + fact.text, file, fact.line, false});
        break;
      case FactKind::INCLUDE:
        break;
    }
  });
  // The top level of the document is level 0: an article's sections are
  // not indented as if under chapters.
  int top = 7;
  for (const OutlineEntry& entry : entries) {
    if (entry.heading) top = std::min(top, entry.level);
  }
  if (top == 7) top = 0;
  // With sections at 1 and subsections at 2, top is 1 and they become 0 and 1. A label before the
  // first section would get -1 and is held at 0.
  for (OutlineEntry& entry : entries) entry.level = std::max(entry.level - top, 0);
  return entries;
}

int OutlineEntryAt(const std::vector<OutlineEntry>& entries, const std::string& file, int line) {
  int first = -1, best = -1;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    if (entries[i].file != file) continue;
    if (first < 0) first = i;
    if (entries[i].heading && entries[i].line <= line) best = i;
  }
  // Without a heading at or above the line, the file's first entry serves, then 0, which is also
  // the result for an empty list.
  return best >= 0 ? best : first >= 0 ? first : 0;
}

std::string OutlineRow(const OutlineEntry& entry, int width) {
  std::string where =
      std::filesystem::path(entry.file).filename().string() + ":" + std::to_string(entry.line + 1);
  std::string row(static_cast<size_t>(std::max(entry.level, 0)) * 2, ' ');
  row += entry.text;
  // Width 30 and "main.tex:12" (11 bytes) leave room for 18: a longer row is cut to 15 bytes and
  // "...". The 1 keeps a blank before the place.
  int room = width - static_cast<int>(where.size()) - 1;
  if (room < 1) return row.substr(0, static_cast<size_t>(std::max(width, 0)));
  if (static_cast<int>(row.size()) > room) {
    row.resize(static_cast<size_t>(room));
    if (room > 3) row.replace(static_cast<size_t>(room - 3), 3, "...");
  }
  row.append(static_cast<size_t>(width) - row.size() - where.size(), ' ');
  return row + where;
}
