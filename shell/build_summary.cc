/*
 * Reads the log of the last TeX run and boils it down to one message. Control starts in
 * ShowBuildSummaryOnce, which acts while kVarBuildPending is set and clears it first, so that a
 * build gives at most one summary, even when its log cannot be read. ReadLog gathers the text, and
 * BuildSummary, which works from that text alone, sorts the lines by their first characters.
 */
#include "shell/build_summary.h"

#include <cstdio>

#include "core/dos/dos.h"
#include "core/varstore.h"
#include "tex/tex_errors.h"
#include "ui/message_line.h"

namespace {

bool StartsWith(const std::string& text, size_t at, const char* prefix) {
  return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

bool ReadLog(std::string& out) {
  char name[kDosPathMax];
  if (!LogName(name, sizeof name)) return false;
  int handle = DosOpen(name, 0);
  if (handle < 0) return false;
  char buffer[16384];
  int32_t n;
  while ((n = DosRead(handle, buffer, sizeof buffer)) > 0)
    out.append(buffer, static_cast<size_t>(n));
  DosClose(handle);
  // A read that ends below zero counts as a failure too; out may then hold part of the log.
  return n == 0;
}

}  // namespace

std::string BuildSummary(const std::string& log) {
  int errors = 0, warnings = 0, pages = -1;
  bool unsettled = false;
  for (size_t at = 0; at < log.size();) {
    size_t end = log.find('\n', at);
    if (end == std::string::npos) end = log.size();
    if (log[at] == '!') {
      ++errors;
    } else if (StartsWith(log, at, "LaTeX Warning:") || StartsWith(log, at, "Package ") ||
               StartsWith(log, at, "Overfull \\") || StartsWith(log, at, "Underfull \\")) {
      // A " Warning:" found at or past end belongs to a later line. So "Package foo Info: ..." is
      // not counted, even when the next line is a warning.
      if (StartsWith(log, at, "Package ") && log.find(" Warning:", at) >= end) {
        // a package's information line, not a warning
      } else {
        ++warnings;
      }
      if (log.find("Rerun to get", at) < end || log.find("may have changed", at) < end)
        unsettled = true;
    } else if (StartsWith(log, at, "Output written on ")) {
      size_t open = log.find(" (", at);
      // For "Output written on a.pdf (3 pages, ...)" the number starts two characters past open,
      // and the scan stops at the blank with pages 3. Without " (" on this line pages keeps its
      // value.
      if (open < end) std::sscanf(log.c_str() + open + 2, "%d", &pages);
    } else if (StartsWith(log, at, "No pages of output.")) {
      pages = 0;
    }
    at = end + 1;
  }
  char text[160];
  if (unsettled) {
    // latexmk stops after its last allowed run even when LaTeX still asks
    // for another one.
    std::snprintf(text, sizeof text,
                  "Build: references did not settle when latexmk gave up (alt+f9)");
  } else if (errors == 0 && warnings == 0) {
    std::snprintf(text, sizeof text, "Build: no problems, %d page%s", pages < 0 ? 0 : pages,
                  pages == 1 ? "" : "s");
  } else {
    std::snprintf(text, sizeof text,
                  "Build: %d error%s, %d warning%s, %d page%s (alt+f9 shows them)", errors,
                  errors == 1 ? "" : "s", warnings, warnings == 1 ? "" : "s", pages < 0 ? 0 : pages,
                  pages == 1 ? "" : "s");
  }
  return text;
}

void ShowBuildSummaryOnce(bool restarted) {
  if (!VarGetWord(kVarBuildPending)) return;
  VarSet(kVarBuildPending, nullptr, 0);
  if (!restarted) return;
  std::string log;
  if (!ReadLog(log)) {
    ShowMessage(MSG_KIND_ERROR, "Build: no log was written (see View Output)");
    return;
  }
  ShowMessage(MSG_KIND_TEX, "%s", BuildSummary(log).c_str());
}
