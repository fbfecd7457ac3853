#include "writing/project_index.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/dos/dos.h"
#include "writing/tex_text.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxIncludeDepth = 64;
constexpr size_t kMaxBibBytes = 256u << 20;

bool ReadWhole(const std::string& path, std::string* text, size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0 || static_cast<uint64_t>(size) > maxBytes) return false;
  in.seekg(0);
  text->resize(static_cast<size_t>(size));
  in.read(text->data(), size);
  return static_cast<bool>(in) || in.gcount() == size;
}

uint64_t HashLines(const std::vector<std::string>& lines) {
  uint64_t hash = 1469598103934665603ull;
  for (const std::string& line : lines) {
    hash = (hash ^ std::hash<std::string>{}(line)) * 1099511628211ull;
  }
  return hash ^ lines.size();
}

std::string Folder(const std::string& file) {
  return fs::path(file).parent_path().string();
}

bool IsFile(const std::string& path) {
  DosFileStatus status;
  return DosStatPath(path.c_str(), &status) && status.regular;
}

}  // namespace

bool ReadTextLines(const std::string& path, std::vector<std::string>* lines, size_t maxBytes) {
  std::string text;
  if (!ReadWhole(path, &text, maxBytes)) return false;
  lines->clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end;
    lines->emplace_back(text, start, stop - start);
    start = end + 1;
  }
  return true;
}

std::string NormalPath(const std::string& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  if (error) return path;
  fs::path canonical = fs::weakly_canonical(absolute, error);
  return (error ? absolute.lexically_normal() : canonical).string();
}

void ProjectIndex::SetOpenTexts(std::map<std::string, std::vector<std::string>> texts) {
  open_.clear();
  for (auto& [path, lines] : texts) {
    OpenText& open = open_[NormalPath(path)];
    open.hash = HashLines(lines);
    open.lines = std::move(lines);
  }
}

void ProjectIndex::SetOpenText(const std::string& path, std::vector<std::string> lines) {
  std::map<std::string, std::vector<std::string>> texts;
  if (!path.empty()) texts.emplace(path, std::move(lines));
  SetOpenTexts(std::move(texts));
}

ProjectIndex::Stamp ProjectIndex::DiskStamp(const std::string& path) {
  DosFileStamp file = DosStampOf(path.c_str());
  return Stamp{file.size, file.modified, 0};
}

const FileFacts& ProjectIndex::Facts(const std::string& path) {
  auto open = open_.find(path);
  Stamp stamp = open != open_.end() ? Stamp{-2, 0, open->second.hash} : DiskStamp(path);
  TexEntry& entry = tex_[path];
  if (entry.stamp == stamp && stamp.size != -1) return entry.facts;
  entry.stamp = stamp;
  std::vector<std::string> lines;
  if (open != open_.end())
    entry.facts = ScanTexFile(open->second.lines);
  else if (stamp.size >= 0 && ReadTextLines(path, &lines))
    entry.facts = ScanTexFile(lines);
  else
    entry.facts = FileFacts{};
  return entry.facts;
}

std::string ProjectIndex::ResolveInclude(const std::string& root, const std::string& name,
                                         const std::string& command, const std::string& from) {
  if (name.empty()) return {};
  if (!from.empty() && !fs::path(name).is_absolute()) {
    std::string found = ResolveInclude(root, name, command);
    return found.empty() ? ResolveInclude(from, name, command) : found;
  }
  fs::path base = fs::path(name).is_absolute() ? fs::path(name) : fs::path(Folder(root)) / name;
  std::string plain = base.string();
  bool hasTex = plain.size() > 4 && plain.compare(plain.size() - 4, 4, ".tex") == 0;
  std::string withTex = hasTex ? plain : plain + ".tex";
  // \include always adds .tex; \input tries name.tex before name.
  if (IsFile(withTex)) return NormalPath(withTex);
  if (command != "include" && IsFile(plain)) return NormalPath(plain);
  return {};
}

void ProjectIndex::WalkFile(const std::string& root, const std::string& file,
                            std::set<std::string>* seen, int depth, const FactVisitor& visit,
                            std::vector<std::string>* order) {
  if (depth > kMaxIncludeDepth || !seen->insert(file).second) return;
  if (order) order->push_back(file);
  // A copy: visiting may read other files into the cache.
  FileFacts facts = Facts(file);
  for (const Fact& fact : facts.items) {
    if (visit) visit(file, fact);
    if (fact.kind != FactKind::INCLUDE) continue;
    std::string child = ResolveInclude(root, fact.text, fact.detail, file);
    if (!child.empty()) WalkFile(root, child, seen, depth + 1, visit, order);
  }
}

void ProjectIndex::Walk(const std::string& root, const FactVisitor& visit) {
  std::set<std::string> seen;
  std::string start = NormalPath(root);
  WalkFile(start, start, &seen, 0, visit, nullptr);
}

std::vector<std::string> ProjectIndex::Files(const std::string& root) {
  std::vector<std::string> files;
  std::set<std::string> seen;
  std::string start = NormalPath(root);
  WalkFile(start, start, &seen, 0, nullptr, &files);
  return files;
}

std::vector<std::string> ProjectIndex::BibFiles(const std::string& root) {
  std::vector<std::string> bibs;
  std::string start = NormalPath(root);
  for (const std::string& file : Files(root)) {
    for (const std::string& name : Facts(file).bibliographies) {
      std::string path = (fs::path(Folder(start)) / name).string();
      if (!IsFile(path)) path += ".bib";
      if (!IsFile(path)) continue;
      path = NormalPath(path);
      if (std::find(bibs.begin(), bibs.end(), path) == bibs.end()) bibs.push_back(path);
    }
  }
  return bibs;
}

const std::vector<BibEntry>& ProjectIndex::BibEntries(const std::string& path) {
  Stamp stamp = DiskStamp(path);
  BibCache& cache = bib_[path];
  if (cache.stamp == stamp && stamp.size != -1) return cache.entries;
  cache.stamp = stamp;
  std::string text;
  if (stamp.size >= 0 && ReadWhole(path, &text, kMaxBibBytes))
    cache.entries = ReadBibEntries(text);
  else
    cache.entries.clear();
  return cache.entries;
}

void ProjectIndex::AuxFile(const std::string& path, std::set<std::string>* seen,
                           std::vector<std::string>* labels, int depth) {
  if (depth > kMaxIncludeDepth || !seen->insert(path).second) return;
  Stamp stamp = DiskStamp(path);
  AuxCache& cache = aux_[path];
  if (!(cache.stamp == stamp) || stamp.size == -1) {
    cache = AuxCache{stamp, {}, {}};
    std::vector<std::string> lines;
    if (stamp.size >= 0 && ReadTextLines(path, &lines)) {
      for (const std::string& line : lines) {
        size_t pos = 0;
        std::string arg;
        if (line.rfind("\\newlabel", 0) == 0) {
          pos = 9;
          // cleveref's and hyperref's own entries name no label of the text.
          if (ReadGroup(line, &pos, &arg) && arg.find('@') == std::string::npos)
            cache.labels.push_back(arg);
        } else if (line.rfind("\\@input", 0) == 0) {
          pos = 7;
          if (ReadGroup(line, &pos, &arg)) cache.inputs.push_back(arg);
        }
      }
    }
  }
  std::vector<std::string> inputs = cache.inputs;
  labels->insert(labels->end(), cache.labels.begin(), cache.labels.end());
  for (const std::string& input : inputs)
    AuxFile(NormalPath((fs::path(Folder(path)) / input).string()), seen, labels, depth + 1);
}

std::vector<std::string> ProjectIndex::AuxLabels(const std::string& root) {
  std::vector<std::string> labels;
  std::set<std::string> seen;
  fs::path aux = fs::path(NormalPath(root)).replace_extension(".aux");
  AuxFile(aux.string(), &seen, &labels, 0);
  return labels;
}
