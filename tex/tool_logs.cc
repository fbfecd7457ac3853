/*
 * Turns the text of BibTeX and MakeIndex transcripts into problems, and finds where a citation or
 * database key stands in the files themselves. The two transcript readers split the text into
 * lines and join a message with the detail line after it; they open no files. When a BibTeX
 * warning names a key but no place, they leave that key in the problem, and the caller passes it
 * to one of the two finders. The finders read one file after another through ReadToolLog, skip
 * those it refuses, and stop at the first match. No state is kept between calls.
 */
#include "tex/tool_logs.h"

#include <cstring>

#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "tex/log_reader.h"

namespace {

// Lines of text without their line ends.
std::vector<std::string> SplitLines(const std::string& text) {
  // The index of a line here becomes logLine, so empty lines are kept. A final line end adds no
  // extra line: "a\r\n\nb\n" gives "a", "" and "b".
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads digits from at up to the first other character; no digit gives 0, which callers take as no
// line.
uint32_t Number(const std::string& s, size_t at) {
  uint64_t value = 0;
  for (; at < s.size() && IsDigit(s[at]); ++at) {
    value = value * 10 + static_cast<uint64_t>(s[at] - '0');
    // Capping at every step keeps the next multiplication by ten within 64 bits, so a number of
    // any length ends as UINT32_MAX instead of wrapping.
    if (value > UINT32_MAX) value = UINT32_MAX;
  }
  return static_cast<uint32_t>(value);
}

std::string InFolder(const std::string& folder, const std::string& name) {
  // An empty name stays empty, because an empty file means that none is known; prefixing the
  // folder would make it look like a path.
  if (name.empty() || name[0] == '/') return name;
  std::string path = folder + name;
  if (path.compare(0, 2, "./") == 0) path.erase(0, 2);
  return path;
}

bool StartsWith(const std::string& s, const char* prefix) {
  return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// "---line 15 of file refs.bib" (or "--line" at the start of a line):
// the line and the file. False when s holds none.
bool LineOfFile(const std::string& s, uint32_t* line, std::string* file, size_t* at) {
  static const char kLine[] = "line ";
  static const char kOf[] = " of file ";
  for (size_t p = s.find("--line "); p != std::string::npos; p = s.find("--line ", p + 1)) {
    size_t number = p + 2 + sizeof kLine - 1;
    if (number >= s.size() || !IsDigit(s[number])) continue;
    size_t end = number;
    while (end < s.size() && IsDigit(s[end])) ++end;
    // The rest of the line after these words is taken as the name, so a name with spaces stays
    // whole.
    if (s.compare(end, sizeof kOf - 1, kOf) != 0) continue;
    *line = Number(s, number);
    *file = s.substr(end + sizeof kOf - 1);
    *at = p > 0 && s[p - 1] == '-' ? p - 1 : p;
    return true;
  }
  return false;
}

// The key after "in " at the end of a BibTeX warning ("empty journal in
// x"), "" when there is none.
std::string WarningKey(const std::string& s) {
  // The last " in " counts, since the message may hold others. A remainder with a space in it is
  // prose and not a key, so it gives "".
  size_t in = s.rfind(" in ");
  if (in == std::string::npos) return {};
  std::string key = s.substr(in + 4);
  if (key.empty() || key.find(' ') != std::string::npos) return {};
  return key;
}

// The finders' sources and databases come under the same size limit as transcripts; a larger file
// is passed over.
bool ReadWhole(const std::string& path, std::string* text) {
  return ReadToolLog(path, text);
}

bool KeyChar(char c) {
  return c != ',' && c != '}' && c != ' ' && c != '\t' && c != '\n' && c != '\r';
}

}  // namespace

bool ReadToolLog(const std::string& path, std::string* text) {
  DosFileStatus status;
  if (!DosStatPath(path.c_str(), &status) || !status.regular || status.size > kToolLogMax) {
    return false;
  }
  DosHandle file(DosOpen(path.c_str(), DOS_READ));
  if (!file.valid()) return false;
  text->clear();
  char block[16384];
  int32_t n;
  // The size is checked again while reading, as the file may have grown since its status was
  // taken. The loop ends with the first block that passes the limit, and the result is then false
  // with text partly filled.
  while (text->size() <= static_cast<size_t>(kToolLogMax) &&
         (n = DosRead(file.get(), block, sizeof block)) > 0) {
    text->append(block, static_cast<size_t>(n));
  }
  return text->size() <= static_cast<size_t>(kToolLogMax);
}

std::vector<std::string> BibtexDatabases(const std::string& text, const std::string& runFolder) {
  std::vector<std::string> found;
  for (const std::string& line : SplitLines(text)) {
    if (!StartsWith(line, "Database file #")) continue;
    size_t colon = line.find(": ");
    if (colon != std::string::npos) found.push_back(InFolder(runFolder, line.substr(colon + 2)));
  }
  return found;
}

std::vector<ToolProblem> ReadBibtexLog(const std::string& text, const std::string& runFolder) {
  std::vector<ToolProblem> problems;
  if (!StartsWith(text, "This is BibTeX") && !StartsWith(text, "This is bibtex")) return problems;
  std::vector<std::string> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    ToolProblem problem;
    // Taken before a following line is consumed, so the problem points at the line its message
    // starts on.
    problem.logLine = static_cast<uint32_t>(i);
    uint32_t number = 0;
    std::string file;
    size_t at = 0;
    if (StartsWith(line, "Warning--")) {
      problem.weight = TEX_WEIGHT_WARNING;
      problem.text = line;
      static const char kNoEntry[] = "Warning--I didn't find a database entry for \"";
      if (StartsWith(line, kNoEntry)) {
        std::string key = line.substr(sizeof kNoEntry - 1);
        if (!key.empty() && key.back() == '"') key.pop_back();
        problem.citeKey = key;
      } else if (i + 1 < lines.size() && LineOfFile(lines[i + 1], &number, &file, &at) && at == 0) {
        // The next line says where: "--line 12 of file refs.bib".
        problem.text += " " + lines[i + 1].substr(at);
        problem.file = InFolder(runFolder, file);
        problem.line = number;
        ++i;
      } else {
        problem.entryKey = WarningKey(line);
      }
      // A warning carries at most one lead: a citeKey, a file and line, or an entryKey. The
      // missing entry is tested first because its key can only be looked for in the document, not
      // in the databases.
      problems.push_back(problem);
    } else if (LineOfFile(line, &number, &file, &at) && at > 0) {
      // "I was expecting a `,' or a `}'---line 15 of file refs.bib".
      problem.weight = TEX_WEIGHT_ERROR;
      problem.text = line;
      problem.file = InFolder(runFolder, file);
      problem.line = number;
      problems.push_back(problem);
    } else if (line.find("---while reading file ") != std::string::npos ||
               StartsWith(line, "I couldn't open ")) {
      problem.weight = TEX_WEIGHT_ERROR;
      problem.text = line;
      problems.push_back(problem);
    }
  }
  return problems;
}

std::vector<ToolProblem> ReadMakeindexLog(const std::string& text, const std::string& runFolder) {
  std::vector<ToolProblem> problems;
  if (!StartsWith(text, "This is makeindex")) return problems;
  std::vector<std::string> lines = SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // "!! Input index error (file = main.idx, line = 2):" and
    // "## Warning (input = main.idx, line = 4; output = main.ind, line = 7):",
    // each followed by "   -- what".
    bool error = StartsWith(line, "!! ");
    bool warning = StartsWith(line, "## ");
    if (!error && !warning) continue;
    ToolProblem problem;
    problem.weight = error ? TEX_WEIGHT_ERROR : TEX_WEIGHT_WARNING;
    problem.logLine = static_cast<uint32_t>(i);
    problem.text = line;
    const char* key = error ? "(file = " : "(input = ";
    size_t name = line.find(key);
    if (name != std::string::npos) {
      name += std::strlen(key);
      // The first ", line = " after the name belongs to the input. In "(input = main.idx, line =
      // 4; output = main.ind, line = 7)" this gives 4, and Number stops at the semicolon. The 9
      // added below is the length of ", line = ".
      size_t comma = line.find(", line = ", name);
      if (comma != std::string::npos) {
        problem.file = InFolder(runFolder, line.substr(name, comma - name));
        problem.line = Number(line, comma + 9);
      }
    }
    // Dropping the three blanks leaves "-- what" to follow the message after one space. The line
    // is consumed with it.
    if (i + 1 < lines.size() && StartsWith(lines[i + 1], "   -- ")) {
      problem.text += " " + lines[++i].substr(3);
    }
    problems.push_back(problem);
  }
  return problems;
}

bool FindCitation(const std::string& key, const std::vector<std::string>& files, std::string* file,
                  uint32_t* line, uint32_t* column) {
  // An empty key would match the empty token that "\cite{ }" yields below.
  if (key.empty()) return false;
  for (const std::string& path : files) {
    std::string text;
    if (!ReadWhole(path, &text)) continue;
    for (size_t at = text.find("\\"); at != std::string::npos; at = text.find('\\', at + 1)) {
      // \cite, \citep, \citet, \nocite, \parencite, \textcite, \autocite ...
      size_t word = at + 1, end = word;
      while (end < text.size() &&
             ((text[end] >= 'a' && text[end] <= 'z') || (text[end] >= 'A' && text[end] <= 'Z'))) {
        ++end;
      }
      std::string command = text.substr(word, end - word);
      if (command.find("cite") == std::string::npos) continue;
      // Optional arguments, then the keys.
      size_t p = end;
      while (p < text.size() && (text[p] == '*' || text[p] == ' ')) ++p;
      while (p < text.size() && text[p] == '[') {
        size_t close = text.find(']', p);
        // An unclosed bracket leaves p on '[', so the test for '{' below rejects the command.
        if (close == std::string::npos) break;
        p = close + 1;
      }
      if (p >= text.size() || text[p] != '{') continue;
      size_t close = text.find('}', p);
      if (close == std::string::npos) continue;
      size_t k = p + 1;
      while (k < close) {
        while (k < close && !KeyChar(text[k])) ++k;
        size_t e = k;
        while (e < close && KeyChar(text[e])) ++e;
        // Whole keys are compared, so "knuth" does not match in "\cite{knuth84}".
        if (text.compare(k, e - k, key) == 0 && e - k == key.size()) {
          *file = path;
          *line = 1;
          size_t lineStart = 0;
          // Counts up to the key and not the command, since a list of keys may run over several
          // lines. For "ab\n\cite{x,key}" and "key", the line is 2 and the column 8.
          for (size_t q = 0; q < k; ++q) {
            if (text[q] == '\n') ++*line, lineStart = q + 1;
          }
          *column = static_cast<uint32_t>(k - lineStart);
          return true;
        }
        k = e;
      }
    }
  }
  return false;
}

bool FindDatabaseEntry(const std::string& key, const std::vector<std::string>& databases,
                       std::string* file, uint32_t* line) {
  if (key.empty()) return false;
  for (const std::string& path : databases) {
    std::string text;
    if (!ReadWhole(path, &text)) continue;
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
      size_t open = at + 1;
      // The opening brace or parenthesis must be on the line of the '@'; the entry type between
      // them is not checked. The key must follow on that line too, as only blanks and tabs are
      // skipped before it.
      while (open < text.size() && text[open] != '{' && text[open] != '(' && text[open] != '\n') {
        ++open;
      }
      if (open >= text.size() || text[open] == '\n') continue;
      size_t k = open + 1;
      while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) ++k;
      size_t e = k;
      while (e < text.size() && KeyChar(text[e])) ++e;
      if (e - k == key.size() && text.compare(k, e - k, key) == 0) {
        *file = path;
        *line = 1;
        for (size_t q = 0; q < at; ++q) {
          if (text[q] == '\n') ++*line;
        }
        return true;
      }
    }
  }
  return false;
}
