/*
 * Decides which document a file belongs to by trying the rules in order and stopping at the first
 * that answers. File text passes through Read, so an edited buffer can stand in for its saved
 * file, while tests for existence, folders and sameness go by the paths. Include trees are walked
 * with facts scanned from that same text. CurrentMasterDocument gathers the slots, the mark and
 * the buffer, then leaves the decision to FindMasterDocument, which needs no editor state of its
 * own.
 */
#include "tex/master_document.h"

#include <cstring>

#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "core/varstore.h"
#include "editor/file_slots.h"
#include "editor/view_state.h"
#include "latex/file_facts.h"
#include "latex/input_path.h"
#include "latex/input_tree.h"
#include "latex/tex_text.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"

namespace {

constexpr int kRootCommentLines = 20;
// Files are read up to this size; a root comment or an \input beyond it
// is not looked for.
constexpr int32_t kReadMax = 4 << 20;
// How deep root comments are followed.
constexpr int kDepthMax = 32;

std::string BaseOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsFolder(const std::string& path) {
  int attributes = DosGetAttributes(path.c_str());
  return attributes >= 0 && (attributes & DOS_ATTR_DIRECTORY);
}

// A read that fails midway ends the loop like the end of the file, and the text so far still
// counts as success. The size is tested before each block, so after short reads the text can pass
// kReadMax by less than one block.
bool ReadDisk(const std::string& path, std::string* text) {
  if (!IsRegularFile(path)) return false;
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

// A reader that is set replaces the disk entirely: when it returns false, the disk is not tried.
bool Read(const MasterSources& sources, const std::string& path, std::string* text) {
  return sources.read ? sources.read(path, text) : ReadDisk(path, text);
}

void Trim(std::string* s) {
  size_t a = s->find_first_not_of(" \t\r\n");
  size_t b = s->find_last_not_of(" \t\r\n");
  *s = a == std::string::npos ? std::string() : s->substr(a, b - a + 1);
}

// Holds references only, so the sources and the path must outlive it.
struct Search {
  const MasterSources& sources;
  const std::string& file;
};

// A file that cannot be read gives empty facts, just as FileFacts{} stands, so an \input of a
// missing file does not make the caller fail.
FileFacts ReadFacts(const MasterSources& sources, const std::string& path) {
  std::string text;
  return Read(sources, path, &text) ? ScanTexFile(TextLines(text)) : FileFacts{};
}

// Whether the tree of files below root (TeX runs in root's folder) holds
// the file searched for.
bool TreeHolds(const Search& search, const std::string& root) {
  // holds is set anew for each file entered, so the result relies on no further call following the
  // false that reports a hit. The root itself is not counted as a hit.
  bool holds = false;
  InputTreeWalk walk;
  walk.facts = [&search](const std::string& path) { return ReadFacts(search.sources, path); };
  walk.enter = [&](const std::string& file) {
    holds = file != root && SameFile(file, search.file);
    return !holds;
  };
  WalkInputTree(root, walk);
  return holds;
}

// Rule 1: the root comment and those of the roots it names.
bool FollowRootComments(const Search& search, MasterDocument* out) {
  std::vector<std::string> chain = {search.file};
  std::string at = search.file;
  // When the depth runs out, the last root reached is taken as the master and no problem is
  // reported.
  for (int depth = 0; depth < kDepthMax; ++depth) {
    std::string text;
    // A root that passed the checks below but cannot be read ends the chain and stays the master.
    if (!Read(search.sources, at, &text)) break;
    std::string name = RootComment(text);
    if (name.empty()) break;
    // The name is relative to the file holding this comment, which after the first step is no
    // longer the file searched for.
    std::string root = ResolvePath(FolderOf(at), name);
    // TeX reads "main" as main.tex, and does so even where a file "main"
    // stands beside it.
    if (IsRegularFile(root + ".tex")) root += ".tex";
    std::string where = BaseOf(at);
    if (IsFolder(root)) {
      out->problem = "TeX root '" + name + "' named in '" + where + "' is a directory";
    } else if (DosGetAttributes(root.c_str()) >= 0 && !IsRegularFile(root)) {
      out->problem = "TeX root '" + name + "' named in '" + where + "' is not a regular file";
    } else if (!IsRegularFile(root)) {
      out->problem = "TeX root '" + name + "' named in '" + where + "' does not exist";
    } else if (SameFile(root, at)) {
      out->problem = "TeX root comment of '" + where + "' names the file itself";
    } else {
      // The direct self-reference was caught above, so a match here is a longer circle. With a.tex
      // naming b.tex and b.tex naming a.tex, the second step finds a.tex at the head of the chain.
      for (const std::string& earlier : chain) {
        if (SameFile(root, earlier)) {
          out->problem = "TeX root comments of '" + where + "' and '" + BaseOf(root) +
                         "' lead round in a circle";
        }
      }
    }
    // One bad link discards the whole chain, even roots already accepted. Returning true keeps the
    // later rules from choosing another master and hiding the problem.
    if (!out->problem.empty()) {
      out->path = search.file;
      out->rule = MasterRule::ITSELF;
      return true;
    }
    chain.push_back(root);
    at = root;
  }
  // Only the file itself is in the chain, so it has no root comment and out is still untouched for
  // the next rule.
  if (chain.size() == 1) return false;
  out->path = at;
  out->rule = MasterRule::ROOT_COMMENT;
  return true;
}

// Rule 3: the outermost open .tex file whose tree holds the file.
bool FindIncluding(const Search& search, MasterDocument* out) {
  std::vector<std::string> holders;
  for (const std::string& open : search.sources.openFiles) {
    if (open.empty() || !HasTexExtension(open) || SameFile(open, search.file)) continue;
    if (TreeHolds(search, open)) holders.push_back(open);
  }
  if (holders.empty()) return false;
  // A holder that lies inside another holder's tree is a chapter of it.
  for (const std::string& candidate : holders) {
    bool inner = false;
    for (const std::string& other : holders) {
      if (other == candidate) continue;
      // The roles change here: the question is whether the other holder's tree contains the
      // candidate. If book.tex inputs part.tex and that inputs sec.tex, a search for sec.tex finds
      // both holders; part.tex is inner, so book.tex wins.
      if (TreeHolds(Search{search.sources, candidate}, other)) inner = true;
    }
    if (!inner) {
      out->path = candidate;
      out->rule = MasterRule::INCLUDED;
      return true;
    }
  }
  // Reached when every holder lies inside another, as when two files input each other; the first
  // in slot order is taken.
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
    // The comparison may look past the line's end, but "%!" holds no line feed, so a match stays
    // within the line.
    if (text.compare(p, 2, "%!") == 0) {
      p = SkipBlanks(text, p + 2);
      if (text.compare(p, 3, "TEX") == 0 || text.compare(p, 3, "TeX") == 0) {
        p += 3;
        while (p < end && (text[p] == ' ' || text[p] == '\t')) ++p;
        if (text.compare(p, 4, "root") == 0) {
          p += 4;
          while (p < end && (text[p] == ' ' || text[p] == '\t')) ++p;
          if (p < end && text[p] == '=') {
            // The name runs to the line's end, so blanks inside it are kept while Trim drops those
            // around it and a '\r'. An empty name does not end the search; later lines are still
            // tried.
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

std::vector<std::string> DocumentFiles(const std::string& master) {
  std::vector<std::string> files;
  InputTreeWalk walk;
  // The empty MasterSources has no reader, so unsaved changes in the buffer do not show here.
  walk.facts = [](const std::string& path) { return ReadFacts(MasterSources{}, path); };
  walk.enter = [&files](const std::string& file) {
    files.push_back(file);
    return true;
  };
  WalkInputTree(master, walk);
  return files;
}

MasterDocument FindMasterDocument(const std::string& file, const MasterSources& sources) {
  MasterDocument out;
  // This is rule 4 set in advance: a rule that returns false leaves out as it was, so the file
  // itself remains the answer.
  out.path = file;
  if (file.empty()) return out;
  Search search{sources, file};
  if (FollowRootComments(search, &out)) return out;
  // The mark counts only while its exact path is among the open files; otherwise the search goes
  // on to the including files. A mark on the file itself also ends the search, but is reported as
  // ITSELF.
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
  return name && (!(BufferFlags & BUF_PSEUDO_FILE) || HasTexExtension(name));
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
  // The lambda holds file by reference, so this reader must not be kept beyond the call.
  sources.read = [&file, changed](const std::string& path, std::string* text) {
    if (!changed || path != file) return ReadDisk(path, text);
    text->clear();
    TextLine line;
    for (uint32_t i = 0; i <= Arena.lastLine && text->size() < static_cast<size_t>(kReadMax); ++i) {
      // While the line is dirty its current text is in LineBuffer, so the cursor's line is taken
      // from there and not through GetLine.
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
