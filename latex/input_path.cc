/*
 * Turns the name in an include fact into the path of a regular file on disk, and shortens paths
 * only where the short form still reaches the same file. FindInput chooses the order of the two
 * folders and asks FindFrom in each, which tries the ".tex" form before the bare name through
 * RegularFileAt. Folder and name are joined by plain concatenation, so a folder must be empty or
 * end in '/'. No state is kept between calls: each answer comes from the disk as it is then.
 */
#include "latex/input_path.h"

#include <vector>

#include "core/dos/dos.h"
#include "latex/latex_names.h"

namespace {

// "a/./b//../c" as "a/c"; ".." at the start of a relative path stays.
std::string Collapse(const std::string& path) {
  std::vector<std::string> parts;
  size_t from = 0;
  // With <=, a path ending in '/' yields one last empty part, dropped below; from then passes size
  // and the loop ends.
  while (from <= path.size()) {
    size_t slash = path.find('/', from);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(from, slash - from);
    if (part == "..") {
      // A ".." never removes another "..": "../../x" stays whole, "a/../../x" becomes "../x", and
      // "/../x" becomes "/x".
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

// The path of name from folder when it is a regular file, "" when not: one
// look at the disk when the name holds no "." or ".." to collapse.
std::string RegularFileAt(const std::string& folder, const std::string& name) {
  std::string raw = name[0] == '/' ? name : folder + name;
  DosFileStatus status, other;
  if (!DosStatPath(raw.c_str(), &status) || !status.regular) return {};
  std::string collapsed = Collapse(raw);
  if (collapsed == raw) return raw;
  // Where b is a link to a folder, "a/b/.." is the parent of its target, not a. So the short form
  // is used only when device and inode agree.
  bool same = DosStatPath(collapsed.c_str(), &other) && other.device == status.device &&
              other.inode == status.inode;
  return same ? collapsed : raw;
}

// The file TeX reads for name from folder, "" none.
std::string FindFrom(const std::string& folder, const std::string& name, bool texOnly) {
  // "fig.tikz" is tried as "fig.tikz.tex", then as "fig.tikz".
  std::string tex = RegularFileAt(folder, HasTexExtension(name) ? name : name + ".tex");
  if (!tex.empty() || texOnly) return tex;
  return RegularFileAt(folder, name);
}

}  // namespace

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ResolvePath(const std::string& folder, const std::string& name) {
  std::string raw = name[0] == '/' ? name : folder + name;
  std::string collapsed = Collapse(raw);
  DosFileStatus a, b;
  // A path that cannot be looked up has no file to compare with, so it comes back collapsed.
  if (collapsed == raw || !DosStatPath(raw.c_str(), &a)) return collapsed;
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

bool HasTexExtension(const std::string& path) {
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".tex") == 0;
}

bool IsRegularFile(const std::string& path) {
  DosFileStatus status;
  return DosStatPath(path.c_str(), &status) && status.regular;
}

std::string FindInput(const Fact& include, const std::string& runFolder,
                      const std::string& fileFolder) {
  const std::string& name = include.text;
  if (name.empty()) return {};
  const std::string& command = include.detail;
  bool texOnly = OneOf(command, {"include", "includefrom", "subincludefrom", "subfileinclude"});
  // \subimport's folder is relative to the naming file, \import's to the run.
  bool fileFirst = OneOf(command, {"subimport", "subinputfrom", "subincludefrom"});
  const std::string& first = fileFirst ? fileFolder : runFolder;
  const std::string& second = fileFirst ? runFolder : fileFolder;
  std::string found = FindFrom(first, name, texOnly);
  // Equal folders would only repeat the same failed lookups.
  if (found.empty() && second != first) found = FindFrom(second, name, texOnly);
  return found;
}
