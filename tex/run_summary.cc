/*
 * Counts what a run left in its log and in the two transcripts beside it, then words the totals
 * for the status line. CountRunProblems builds one base path for the three files and sends each
 * problem through Count, so the sources add to the same totals. FormatRunSummary works from the
 * counts alone and reads no file.
 */
#include "tex/run_summary.h"

#include <cstring>

#include "tex/log_reader.h"
#include "tex/tool_logs.h"

namespace {

// A dot at the very start is not an extension: ".tex" stays whole, while "a.b.tex" gives "a.b".
std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = base.rfind('.');
  return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

std::string FileName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A weight that is neither error nor warning is taken as a box, and only then does overfull
// matter.
void Count(uint16_t weight, bool overfull, RunCounts* counts) {
  if (weight == TEX_WEIGHT_ERROR) {
    ++counts->errors;
  } else if (weight == TEX_WEIGHT_WARNING) {
    ++counts->warnings;
  } else if (overfull) {
    ++counts->overfull;
  } else {
    ++counts->underfull;
  }
}

// "Output written on main.dvi (14 pages, 1234 bytes)." or "No pages of
// output.": the last of them.
int32_t Pages(const char* log, size_t size) {
  std::string_view text(log, size);
  size_t none = text.rfind("\nNo pages of output.");
  size_t written = text.rfind("\nOutput written on ");
  // -1 means the log says nothing about pages, 0 that TeX reported none. If both messages occur,
  // the later one decides.
  if (written == std::string_view::npos) return none == std::string_view::npos ? -1 : 0;
  if (none != std::string_view::npos && none > written) return 0;
  size_t open = text.find(" (", written);
  if (open == std::string_view::npos) return -1;
  int64_t pages = 0;
  for (size_t p = open + 2; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) {
    pages = pages * 10 + (text[p] - '0');
    // Testing after each digit keeps pages small enough that the next multiplication by ten cannot
    // overflow 64 bits.
    if (pages > INT32_MAX) return -1;
  }
  return static_cast<int32_t>(pages);
}

std::string Counted(uint32_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

RunCounts CountRunProblems(const std::string& master, const std::string& folder) {
  RunCounts counts;
  std::string where = folder;
  // With no folder given, "/doc/main.tex" leads to "/doc/main.log"; with the folder "/out" it
  // leads to "/out/main.log". A master without a slash leaves where empty, so the names stay
  // relative.
  if (where.empty()) {
    size_t slash = master.rfind('/');
    if (slash != std::string::npos) where = master.substr(0, slash + 1);
  }
  if (!where.empty() && where.back() != '/') where += '/';
  std::string base = where + BaseName(master);
  TexLog log;
  std::string text;
  if (log.Load((base + ".log").c_str())) {
    counts.logFound = true;
    TexLogOptions options;
    options.trackFiles = false;
    // options keeps only this pointer, so where must not change while the log is read.
    options.runDirectory = where.c_str();
    TexLogEntry entry;
    while (log.Next(options, &entry)) {
      // The first letter tells Overfull from Underfull. A LaTeX warning that begins with 'O' does
      // no harm, since Count looks at its weight first.
      Count(entry.weight, entry.textLength > 0 && entry.text[0] == 'O', &counts);
    }
    counts.pages = Pages(log.Bytes().data(), log.Bytes().size());
  }
  if (ReadToolLog(base + ".blg", &text)) {
    for (const ToolProblem& p : ReadBibtexLog(text, where)) Count(p.weight, false, &counts);
  }
  if (ReadToolLog(base + ".ilg", &text)) {
    for (const ToolProblem& p : ReadMakeindexLog(text, where)) Count(p.weight, false, &counts);
  }
  return counts;
}

std::string FormatRunSummary(const std::string& master, const RunCounts& counts) {
  std::string out = FileName(master) + ": ";
  // Without a log, errors or warnings from the transcripts are still worth showing, so "no log"
  // appears only when there are none.
  if (!counts.logFound && !counts.errors && !counts.warnings) return out + "no log";
  std::string parts;
  auto add = [&parts](const std::string& part) {
    if (!parts.empty()) parts += ", ";
    parts += part;
  };
  if (counts.errors) add(Counted(counts.errors, "error", "errors"));
  if (counts.warnings) add(Counted(counts.warnings, "warning", "warnings"));
  if (counts.overfull) add(Counted(counts.overfull, "overfull box", "overfull boxes"));
  if (counts.underfull) add(Counted(counts.underfull, "underfull box", "underfull boxes"));
  // Taken before the pages are added, because a page count alone must not bring up the key hint.
  bool problems = !parts.empty();
  if (!problems) parts = "no problems";
  if (counts.pages == 0) parts += ", no pages";
  if (counts.pages > 0)
    parts += ", " + Counted(static_cast<uint32_t>(counts.pages), "page", "pages");
  if (problems) parts += " (Alt+F9)";
  return out + parts;
}

std::string SummariseRun(const std::string& master, const std::string& folder) {
  return FormatRunSummary(master, CountRunProblems(master, folder));
}
