#include "tex/master_document.h"

#include <cstring>

#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "core/varstore.h"
#include "editor/file_slots.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "ui/view.h"

namespace {

constexpr int kRootCommentLines = 20;
// Files are read up to this size; a root comment or an \input beyond it
// is not looked for.
constexpr int32_t kReadMax = 4 << 20;
// How deep \input chains and root comments are followed.
constexpr int kDepthMax = 32;

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "a/./b//../c" as "a/c"; ".." at the start of a relative path stays.
std::string Collapse(const std::string& path) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (from <= path.size()) {
    size_t slash = path.find('/', from);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(from, slash - from);
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (path[0] != '/') {
        parts.push_back(part);
      }
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    from = slash + 1;
  }
  std::string out = path[0] == '/' ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '/';
    out += parts[i];
  }
  return out;
}

// name from folder, as one path; the lexical form when it names the same
// file (a link among the folders can make ".." go elsewhere).
std::string Resolve(const std::string& folder, const std::string& name) {
  std::string raw = name[0] == '/' ? name : folder + name;
  std::string collapsed = Collapse(raw);
  DosFileStatus a, b;
  bool rawExists = DosStatPath(raw.c_str(), &a);
  if (!rawExists) return collapsed;
  if (DosStatPath(collapsed.c_str(), &b) && a.device == b.device && a.inode == b.inode) {
    return collapsed;
  }
  return raw;
}

bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  DosFileStatus sa, sb;
  return DosStatPath(a.c_str(), &sa) && DosStatPath(b.c_str(), &sb) && sa.device == sb.device &&
         sa.inode == sb.inode;
}

bool IsFile(const std::string& path) {
  DosFileStatus status;
  return DosStatPath(path.c_str(), &status) && status.regular;
}

bool IsFolder(const std::string& path) {
  int attributes = DosGetAttributes(path.c_str());
  return attributes >= 0 && (attributes & DOS_ATTR_DIRECTORY);
}

bool ReadDisk(const std::string& path, std::string* text) {
  if (!IsFile(path)) return false;
  DosHandle file(DosOpen(path.c_str(), DOS_READ));
  if (!file.valid()) return false;
  text->clear();
  char block[16384];
  int32_t n;
  while (text->size() < static_cast<size_t>(kReadMax) &&
         (n = DosRead(file.get(), block, sizeof block)) > 0) {
    text->append(block, static_cast<size_t>(n));
  }
  return true;
}

bool Read(const MasterSources& sources, const std::string& path, std::string* text) {
  return sources.read ? sources.read(path, text) : ReadDisk(path, text);
}

bool EndsWithTex(const std::string& path) {
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".tex") == 0;
}

// The text without its comments: from an unescaped '%' to the line's end.
std::string WithoutComments(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      out += c;
      out += text[++i];
    } else if (c == '%') {
      while (i < text.size() && text[i] != '\n') ++i;
      out += '\n';
    } else {
      out += c;
    }
  }
  return out;
}

size_t SkipBlanks(const std::string& text, size_t at) {
  while (at < text.size() &&
         (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) {
    ++at;
  }
  return at;
}

// The group "{...}" at at (after blanks); false when there is none.
bool ReadGroup(const std::string& text, size_t* at, std::string* out) {
  size_t p = SkipBlanks(text, *at);
  if (p >= text.size() || text[p] != '{') return false;
  size_t close = text.find('}', p + 1);
  if (close == std::string::npos) return false;
  *out = text.substr(p + 1, close - p - 1);
  *at = close + 1;
  return true;
}

void Trim(std::string* s) {
  size_t a = s->find_first_not_of(" \t\r\n");
  size_t b = s->find_last_not_of(" \t\r\n");
  *s = a == std::string::npos ? std::string() : s->substr(a, b - a + 1);
}

// The file TeX reads for name: as it stands, else with ".tex".
std::string ExistingInput(const std::string& folder, const std::string& name) {
  std::string path = Resolve(folder, name);
  if (IsFile(path)) return path;
  path = Resolve(folder, name + ".tex");
  return IsFile(path) ? path : std::string();
}

struct Search {
  const MasterSources& sources;
  const std::string& file;
};

// Whether the tree of files below root (read from root's folder, where
// TeX runs) holds file; seen keeps every file visited.
bool TreeHolds(const Search& search, const std::string& runFolder, const std::string& from,
               int depth, std::vector<std::string>* seen) {
  if (depth > kDepthMax) return false;
  for (const std::string& known : *seen) {
    if (known == from) return false;
  }
  seen->push_back(from);
  std::string text;
  if (!Read(search.sources, from, &text)) return false;
  for (const std::string& input : NamedInputs(text, runFolder, FolderOf(from))) {
    if (SameFile(input, search.file)) return true;
    if (TreeHolds(search, runFolder, input, depth + 1, seen)) return true;
  }
  return false;
}

// Rule 1: the root comment and those of the roots it names.
bool FollowRootComments(const Search& search, MasterDocument* out) {
  std::vector<std::string> chain = {search.file};
  std::string at = search.file;
  for (int depth = 0; depth < kDepthMax; ++depth) {
    std::string text;
    if (!Read(search.sources, at, &text)) break;
    std::string name = RootComment(text);
    if (name.empty()) break;
    std::string root = Resolve(FolderOf(at), name);
    // TeX reads "main" as main.tex.
    if (!IsFile(root) && IsFile(root + ".tex")) root += ".tex";
    std::string where = BaseOf(at);
    if (IsFolder(root)) {
      out->problem = "TeX root '" + name + "' named in '" + where + "' is a directory";
    } else if (DosGetAttributes(root.c_str()) >= 0 && !IsFile(root)) {
      out->problem = "TeX root '" + name + "' named in '" + where + "' is not a regular file";
    } else if (!IsFile(root)) {
      out->problem = "TeX root '" + name + "' named in '" + where + "' does not exist";
    } else if (SameFile(root, at)) {
      out->problem = "TeX root comment of '" + where + "' names the file itself";
    } else {
      for (const std::string& earlier : chain) {
        if (SameFile(root, earlier)) {
          out->problem = "TeX root comments of '" + where + "' and '" + BaseOf(root) +
                         "' lead round in a circle";
        }
      }
    }
    if (!out->problem.empty()) {
      out->path = search.file;
      out->rule = MasterRule::ITSELF;
      return true;
    }
    chain.push_back(root);
    at = root;
  }
  if (chain.size() == 1) return false;
  out->path = at;
  out->rule = MasterRule::ROOT_COMMENT;
  return true;
}

// Rule 3: the outermost open .tex file whose tree holds the file.
bool FindIncluding(const Search& search, MasterDocument* out) {
  std::vector<std::string> holders;
  for (const std::string& open : search.sources.openFiles) {
    if (open.empty() || !EndsWithTex(open) || SameFile(open, search.file)) continue;
    std::vector<std::string> seen;
    if (TreeHolds(search, FolderOf(open), open, 0, &seen)) holders.push_back(open);
  }
  if (holders.empty()) return false;
  // A holder that lies inside another holder's tree is a chapter of it.
  for (const std::string& candidate : holders) {
    bool inner = false;
    for (const std::string& other : holders) {
      if (other == candidate) continue;
      std::vector<std::string> seen;
      Search inside{search.sources, candidate};
      if (TreeHolds(inside, FolderOf(other), other, 0, &seen)) inner = true;
    }
    if (!inner) {
      out->path = candidate;
      out->rule = MasterRule::INCLUDED;
      return true;
    }
  }
  out->path = holders.front();
  out->rule = MasterRule::INCLUDED;
  return true;
}

}  // namespace

std::string RootComment(const std::string& text) {
  size_t start = 0;
  for (int line = 0; line < kRootCommentLines && start < text.size(); ++line) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t p = start;
    while (p < end && (text[p] == ' ' || text[p] == '\t')) ++p;
    if (text.compare(p, 2, "%!") == 0) {
      p = SkipBlanks(text, p + 2);
      if (text.compare(p, 3, "TEX") == 0 || text.compare(p, 3, "TeX") == 0) {
        p += 3;
        while (p < end && (text[p] == ' ' || text[p] == '\t')) ++p;
        if (text.compare(p, 4, "root") == 0) {
          p += 4;
          while (p < end && (text[p] == ' ' || text[p] == '\t')) ++p;
          if (p < end && text[p] == '=') {
            std::string name = text.substr(p + 1, end - p - 1);
            Trim(&name);
            if (!name.empty()) return name;
          }
        }
      }
    }
    start = end + 1;
  }
  return {};
}

std::vector<std::string> NamedInputs(const std::string& source, const std::string& runFolder,
                                     const std::string& fileFolder) {
  static const char* const kOneName[] = {"input", "include", "subfile", "subfileinclude"};
  static const char* const kFolderAndName[] = {"import",      "subimport",    "inputfrom",
                                               "includefrom", "subinputfrom", "subincludefrom"};
  std::string text = WithoutComments(source);
  std::vector<std::string> found;
  auto add = [&](std::string name, const std::string& folder, const std::string& other) {
    Trim(&name);
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
      name = name.substr(1, name.size() - 2);
    }
    if (name.empty()) return;
    std::string path = ExistingInput(folder, name);
    if (path.empty() && folder != other) path = ExistingInput(other, name);
    if (!path.empty()) found.push_back(path);
  };
  for (size_t at = text.find('\\'); at != std::string::npos; at = text.find('\\', at + 1)) {
    size_t word = at + 1;
    size_t end = word;
    while (end < text.size() &&
           ((text[end] >= 'a' && text[end] <= 'z') || (text[end] >= 'A' && text[end] <= 'Z'))) {
      ++end;
    }
    std::string command = text.substr(word, end - word);
    size_t p = end;
    std::string name;
    bool one = false, two = false;
    for (const char* c : kOneName) one = one || command == c;
    for (const char* c : kFolderAndName) two = two || command == c;
    if (one) {
      if (ReadGroup(text, &p, &name)) {
        add(name, runFolder, fileFolder);
      } else if (command == "input") {
        // Plain TeX's "\input name": the name ends at a blank.
        p = SkipBlanks(text, p);
        size_t stop = p;
        while (stop < text.size() && text[stop] != ' ' && text[stop] != '\n' &&
               text[stop] != '\r' && text[stop] != '\t' && text[stop] != '\\' &&
               text[stop] != '}') {
          ++stop;
        }
        if (stop > p) add(text.substr(p, stop - p), runFolder, fileFolder);
      }
    } else if (two) {
      std::string folder;
      if (ReadGroup(text, &p, &folder) && ReadGroup(text, &p, &name)) {
        Trim(&folder);
        if (!folder.empty() && folder.back() != '/') folder += '/';
        // \subimport's folder is relative to the file, \import's to the run.
        bool relative = command.rfind("sub", 0) == 0;
        std::string first = folder[0] == '/' ? "" : relative ? fileFolder : runFolder;
        std::string second = folder[0] == '/' ? "" : relative ? runFolder : fileFolder;
        add(name, first + folder, second + folder);
      }
    }
    at = p > at ? p - 1 : at;
  }
  return found;
}

namespace {

void AddTree(const std::string& runFolder, const std::string& file, int depth,
             std::vector<std::string>* files) {
  for (const std::string& known : *files) {
    if (known == file) return;
  }
  files->push_back(file);
  std::string text;
  if (depth >= kDepthMax || !ReadDisk(file, &text)) return;
  for (const std::string& input : NamedInputs(text, runFolder, FolderOf(file))) {
    AddTree(runFolder, input, depth + 1, files);
  }
}

}  // namespace

std::vector<std::string> DocumentFiles(const std::string& master) {
  std::vector<std::string> files;
  if (!master.empty()) AddTree(FolderOf(master), master, 0, &files);
  return files;
}

MasterDocument FindMasterDocument(const std::string& file, const MasterSources& sources) {
  MasterDocument out;
  out.path = file;
  if (file.empty()) return out;
  Search search{sources, file};
  if (FollowRootComments(search, &out)) return out;
  if (!sources.marked.empty()) {
    for (const std::string& open : sources.openFiles) {
      if (open == sources.marked) {
        out.path = open;
        out.rule = SameFile(open, file) ? MasterRule::ITSELF : MasterRule::MARKED;
        return out;
      }
    }
  }
  if (FindIncluding(search, &out)) return out;
  return out;
}

bool BufferIsDocument() {
  const char* name = BufferFullName();
  return name && (!(BufferFlags & BUF_PSEUDO_FILE) || EndsWithTex(name));
}

MasterDocument CurrentMasterDocument() {
  MasterSources sources;
  for (int s = 0; s < kFileSlots; ++s) {
    if (SlotInUse(s)) sources.openFiles.push_back(SlotPath(s));
  }
  sources.marked = VarGetString(kVarMasterFile);
  const char* name = BufferFullName();
  std::string file;
  if (BufferIsDocument()) file = name;
  // The buffer's file as it is being edited: a root comment just typed
  // counts before the file is saved.
  bool changed = BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY);
  sources.read = [&file, changed](const std::string& path, std::string* text) {
    if (!changed || path != file) return ReadDisk(path, text);
    text->clear();
    TextLine line;
    for (uint32_t i = 0; i <= Arena.lastLine && text->size() < static_cast<size_t>(kReadMax); ++i) {
      if (i == View.cursorLine && (BufferFlags & BUF_LINE_DIRTY)) {
        text->append(LineBuffer);
      } else {
        GetLine(i, &line);
        text->append(line);
      }
      text->push_back('\n');
    }
    return true;
  };
  return FindMasterDocument(file, sources);
}
