// The transcripts of BibTeX (.blg) and MakeIndex (.ilg): the problems they
// report, each with the file and line it concerns where the transcript
// names them. A file that is no such transcript gives no problems.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ToolProblem {
  uint16_t weight = 0;  // TEX_WEIGHT_ERROR or TEX_WEIGHT_WARNING
  std::string text;     // the transcript's words, on one line
  std::string file;     // full path; "" when the transcript names none
  uint32_t line = 0;    // in file, from 1; 0 none
  // BibTeX found no entry for this key: the \cite to look for in the
  // document's files.
  std::string citeKey;
  // BibTeX's warning names the entry of this key ("empty journal in x"):
  // the entry to look for in the databases.
  std::string entryKey;
  uint32_t logLine = 0;  // the transcript's line, from 0
};

// Transcripts larger than this are not read.
constexpr int32_t kToolLogMax = 8 << 20;

// runFolder: where the program ran (the names it writes are relative to
// it), ending in '/'.
std::vector<ToolProblem> ReadBibtexLog(const std::string& text, const std::string& runFolder);
std::vector<ToolProblem> ReadMakeindexLog(const std::string& text, const std::string& runFolder);

// The databases a BibTeX transcript names ("Database file #1: refs.bib").
std::vector<std::string> BibtexDatabases(const std::string& text, const std::string& runFolder);

// Reads a transcript whole; false when it is missing, not a file or larger
// than kToolLogMax.
bool ReadToolLog(const std::string& path, std::string* text);

// Where a key stands: the first \cite-like command holding it among files
// (line from 1, column from 0 in bytes), or for entryKey the "@type{key,"
// of a database. False when none holds it.
bool FindCitation(const std::string& key, const std::vector<std::string>& files, std::string* file,
                  uint32_t* line, uint32_t* column);
bool FindDatabaseEntry(const std::string& key, const std::vector<std::string>& databases,
                       std::string* file, uint32_t* line);
