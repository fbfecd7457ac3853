/*
 * Works out what is being typed at the cursor and offers names that complete it.
 * FindCompletionContext reads one line backwards from the cursor and yields the kind, the typed
 * prefix and the range to replace. CompletionCandidates takes that context, gathers names from the
 * project index, the known names or a folder listing, and lets a CandidateSet filter and sort
 * them. CompletionText turns a candidate into the text to insert, relying on the closed flag of
 * the same context. OpenEnvironment stands apart and scans the lines up to the cursor for an
 * unclosed \begin.
 */
#include "writing/completion.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "latex/latex_names.h"
#include "latex/tex_text.h"

namespace fs = std::filesystem;

namespace {

CompletionKind KindOfCommand(std::string_view name) {
  if (OneOf(name, {"ref", "eqref", "pageref", "autoref", "cref", "Cref", "nameref", "vref",
                   "labelcref", "cpageref", "Vref", "vpageref"}))
    return CompletionKind::LABEL;
  // A name that contains cite counts, so \citep, \textcite and \nocite need no entry of their own.
  // The search heeds letter case, so \Cite has to be listed.
  if (name.find("cite") != std::string_view::npos || OneOf(name, {"Cite", "fullcite"}))
    return CompletionKind::CITATION;
  if (name == "begin") return CompletionKind::ENVIRONMENT;
  if (name == "end") return CompletionKind::END;
  if (OneOf(name, {"input", "include", "subfile", "includeonly"})) return CompletionKind::TEX_FILE;
  if (name == "includegraphics") return CompletionKind::GRAPHICS;
  return CompletionKind::NONE;
}

bool KeyChar(char c) {
  return c != '{' && c != '}' && c != ',' && c != '\\' && c != ' ' && c != '\t';
}

// Backslashes right before at: an odd number escapes the character at at.
bool Escaped(std::string_view line, size_t at) {
  int count = 0;
  while (at > 0 && line[at - 1] == '\\') --at, ++count;
  // In "\\ref" the second backslash has one before it, so it ends a line break and starts no
  // command.
  return count % 2 == 1;
}

// The command whose brace opens at column brace: "\name*[...]{" (several
// optional arguments may come between), or empty.
std::string CommandBefore(std::string_view line, size_t brace) {
  size_t p = brace;
  // Each pass steps back over one [...], counting nested brackets, and leaves p on its '['. For
  // \includegraphics[width=3cm]{ that puts p right behind the name. An unmatched ']' gives an
  // empty result.
  while (p > 0 && line[p - 1] == ']') {
    int depth = 0;
    size_t q = p;
    while (q > 0) {
      char c = line[--q];
      if (c == ']') ++depth;
      if (c == '[' && --depth == 0) break;
    }
    if (depth != 0) return {};
    p = q;
  }
  if (p > 0 && line[p - 1] == '*') --p;
  size_t end = p;
  while (p > 0 && CommandLetter(line[p - 1])) --p;
  if (p == end || p == 0 || line[p - 1] != '\\' || Escaped(line, p - 1)) return {};
  return std::string(line.substr(p, end - p));
}

bool StartsWithFolded(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  }
  return true;
}

// Candidates kept by name: the first detail wins.
class CandidateSet {
 public:
  explicit CandidateSet(std::string_view prefix) : prefix_(prefix) {}
  void Add(const std::string& text, const std::string& detail) {
    if (text.empty() || !StartsWithFolded(text, prefix_)) return;
    names_.emplace(text, detail);
  }
  std::vector<Candidate> Sorted() const {
    std::vector<Candidate> out;
    out.reserve(names_.size());
    for (const auto& [text, detail] : names_) out.push_back({text, detail});
    return out;
  }

 private:
  // A view of the context's prefix, which must outlive the set.
  std::string_view prefix_;
  // The prefix test ignores letter case but the map does not, so Fig and fig stay two candidates,
  // capitals first.
  std::map<std::string, std::string> names_;
};

std::string ShortName(const std::string& file, int line) {
  return fs::path(file).filename().string() + ":" + std::to_string(line + 1);
}

void AddFiles(const CompletionContext& context, const std::string& root, CandidateSet* set) {
  fs::path folder = fs::path(NormalPath(root)).parent_path();
  std::string typed = context.prefix;
  size_t slash = typed.rfind('/');
  // With img/pl typed, sub is img/ and the folder img beside the root file is listed. Candidates
  // carry sub in front because Add compares them with the whole typed prefix.
  std::string sub = slash == std::string::npos ? std::string() : typed.substr(0, slash + 1);
  std::error_code error;
  int listed = 0;
  // The error_code forms do not throw: a folder that does not exist just yields no candidates.
  for (fs::directory_iterator it(folder / sub, error), end; !error && it != end;
       it.increment(error)) {
    if (++listed > 5000) break;
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    if (it->is_directory(error)) {
      // The trailing slash marks a folder: CompletionText then adds no brace, so typing can go on
      // inside it.
      set->Add(sub + name + "/", "folder");
      continue;
    }
    std::string ext = it->path().extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (context.kind == CompletionKind::TEX_FILE) {
      if (ext != ".tex") continue;
      // \include takes the name without .tex.
      if (context.command == "include" || context.command == "includeonly")
        name = it->path().stem().string();
    } else if (!OneOf(ext, {".png", ".jpg", ".jpeg", ".pdf", ".eps", ".ps", ".svg"})) {
      continue;
    }
    set->Add(sub + name, "file");
  }
}

}  // namespace

CompletionContext FindCompletionContext(std::string_view line, int column) {
  CompletionContext context;
  size_t cursor = std::min<size_t>(static_cast<size_t>(std::max(column, 0)), line.size());
  // A command name being typed: \ and letters.
  size_t p = cursor;
  while (p > 0 && CommandLetter(line[p - 1])) --p;
  // Tested before the braces, so a command typed inside an argument is completed as a command. In
  // \sec|tion the prefix is sec, start is 1 and end is 8: the whole name is replaced and the
  // backslash stays.
  if (p > 0 && line[p - 1] == '\\' && !Escaped(line, p - 1)) {
    context.kind = CompletionKind::COMMAND;
    context.start = static_cast<int>(p);
    context.prefix.assign(line.substr(p, cursor - p));
    size_t after = cursor;
    while (after < line.size() && CommandLetter(line[after])) ++after;
    context.end = static_cast<int>(after);
    return context;
  }
  // A name inside the braces of a command: back to the '{' (or the ','
  // of a key list).
  p = cursor;
  while (p > 0 && KeyChar(line[p - 1])) --p;
  size_t start = p;
  // Blanks, and earlier keys of a list: "{a, b,c".
  while (p > 0 && line[p - 1] == ' ') --p;
  // In "\cite{a, b|" the key starts at 9, the ',' before the blank sets list, and the scan below
  // runs on to the '{' at 5.
  bool list = p > 0 && line[p - 1] == ',';
  while (p > 0 && (KeyChar(line[p - 1]) || line[p - 1] == ' ' || line[p - 1] == ',')) --p;
  if (p == 0 || line[p - 1] != '{' || Escaped(line, p - 1)) return context;
  std::string command = CommandBefore(line, p - 1);
  if (command.empty()) return context;
  CompletionKind kind = KindOfCommand(command);
  if (kind == CompletionKind::NONE) return context;
  // Only citations, \includeonly and a few reference commands take lists.
  if (list && kind != CompletionKind::CITATION && kind != CompletionKind::LABEL &&
      command != "includeonly")
    return context;
  context.kind = kind;
  context.command = command;
  context.start = static_cast<int>(start);
  context.prefix.assign(line.substr(start, cursor - start));
  size_t after = cursor;
  while (after < line.size() && KeyChar(line[after])) ++after;
  // A ',' counts as closed too: another key follows in the list, and CompletionText must not put a
  // '}' between them.
  context.closed = after < line.size() && (line[after] == '}' || line[after] == ',');
  // Without a closing brace the word after the cursor is the text that
  // follows ("\cite{|Teh quick"), not the rest of the key: it stays.
  context.end = static_cast<int>(context.closed ? after : cursor);
  return context;
}

std::string OpenEnvironment(const std::vector<std::string>& lines, int line, int column) {
  std::vector<std::string> open;
  for (int l = 0; l <= line && l < static_cast<int>(lines.size()); ++l) {
    std::string_view text = lines[l];
    size_t stop = CommentStart(text);
    if (l == line) stop = std::min<size_t>(stop, static_cast<size_t>(std::max(column, 0)));
    for (size_t pos = text.find('\\'); pos < stop; pos = text.find('\\', pos)) {
      std::string_view name = CommandNameAt(text, pos);
      pos += 1 + name.size();
      if (name != "begin" && name != "end") continue;
      size_t arg = SkipBlanks(text, pos);
      std::string env;
      // The name must close before stop, so a \begin{ite|mize} still being typed does not count as
      // open.
      if (arg >= stop || !ReadGroup(text.substr(0, stop), &arg, &env)) continue;
      pos = arg;
      if (name == "begin") {
        open.push_back(env);
      } else {
        // The innermost open one of that name closes, and all inside it.
        auto it = std::find(open.rbegin(), open.rend(), env);
        // next(it).base() is the forward iterator to the element found. With document, itemize and
        // center open, \end{itemize} leaves document; an \end that matches nothing is ignored.
        if (it != open.rend()) open.erase(std::next(it).base(), open.end());
      }
    }
  }
  return open.empty() ? std::string() : open.back();
}

std::vector<Candidate> CompletionCandidates(const CompletionContext& context, ProjectIndex* index,
                                            const std::string& root, const KnownNames& known) {
  CandidateSet set(context.prefix);
  switch (context.kind) {
    case CompletionKind::NONE:
      break;
    case CompletionKind::LABEL:
      // The set keeps the first detail, so labels found by the walk show file and line, and .aux
      // appears only for the others.
      index->Walk(root, [&](const std::string& file, const Fact& fact) {
        if (fact.kind == FactKind::LABEL) set.Add(fact.text, ShortName(file, fact.line));
      });
      for (const std::string& label : index->AuxLabels(root)) set.Add(label, ".aux");
      break;
    case CompletionKind::CITATION:
      for (const std::string& bib : index->BibFiles(root)) {
        for (const BibEntry& entry : index->BibEntries(bib)) {
          // Add filters as well; testing first saves building details such as "Author, 1999:
          // Title" for keys that do not match.
          if (!StartsWithFolded(entry.key, context.prefix)) continue;
          std::string detail = entry.author;
          if (!entry.year.empty()) detail += (detail.empty() ? "" : ", ") + entry.year;
          if (!entry.title.empty()) detail += (detail.empty() ? "" : ": ") + entry.title;
          set.Add(entry.key, detail);
        }
      }
      break;
    case CompletionKind::ENVIRONMENT:
    case CompletionKind::END:
      // Known names go in first, so one that the project also defines keeps its empty detail.
      for (const std::string& env : known.environments) set.Add(env, "");
      for (const std::string& file : index->Files(root)) {
        for (const std::string& env : index->Facts(file).environments) set.Add(env, "project");
      }
      break;
    case CompletionKind::COMMAND:
      for (const std::string& command : known.commands) set.Add(command, "");
      for (const std::string& file : index->Files(root)) {
        for (const std::string& command : index->Facts(file).commands)
          set.Add(command, "defined in " + fs::path(file).filename().string());
      }
      break;
    case CompletionKind::TEX_FILE:
    case CompletionKind::GRAPHICS:
      AddFiles(context, root, &set);
      break;
  }
  return set.Sorted();
}

std::string CompletionText(const CompletionContext& context, const Candidate& candidate) {
  std::string text = candidate.text;
  bool folder = !text.empty() && text.back() == '/';
  // For "\ref{fi|" the candidate fig:a becomes "fig:a}". A command name has no brace to close.
  if (context.kind != CompletionKind::COMMAND && !context.closed && !folder) text += '}';
  return text;
}
