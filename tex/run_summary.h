// What a run of TeX (and of BibTeX and MakeIndex beside it) left: the
// problems of the master's log and transcripts, counted, in the words the
// status line shows after the run.
#pragma once

#include <cstdint>
#include <string>

struct RunCounts {
  bool logFound = false;
  uint32_t errors = 0;
  uint32_t warnings = 0;
  uint32_t overfull = 0;
  uint32_t underfull = 0;
  int32_t pages = -1;  // -1: the log does not say
};

// The counts of folder + the master's base name + ".log", ".blg" and
// ".ilg" (folder: where TeX ran, ending in '/'; "" the master's own).
RunCounts CountRunProblems(const std::string& master, const std::string& folder);

// "main.tex: 2 errors, 3 warnings, 1 overfull box, 14 pages (Alt+F9)", or
// "main.tex: no problems, 14 pages"; "main.tex: no log" when TeX wrote
// none.
std::string FormatRunSummary(const std::string& master, const RunCounts& counts);

// Both in one: what the status line says after a run on master.
std::string SummariseRun(const std::string& master, const std::string& folder);
