/*
 * Reads a project's TeX, .bib and .aux files through caches keyed by path. A lookup takes a fresh
 * stamp of its file and parses again only when that differs from the cached one. Walk drives
 * WalkInputTree with Facts as its source, Files collects the files that walk enters, and BibFiles
 * resolves the databases their facts name. Texts set with SetOpenTexts stand in for the disk in
 * Facts alone; .bib and .aux files come from the disk. Open texts are keyed by NormalPath, so
 * Facts finds one only under its normal path.
 */
#include "writing/project_index.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/dos/dos.h"
#include "latex/input_path.h"
#include "latex/input_tree.h"
#include "latex/tex_text.h"

namespace fs = std::filesystem;

namespace {

// How deep the .aux files' \\@input chains are followed.
constexpr int kMaxAuxDepth = 64;
constexpr size_t kMaxBibBytes = 256u << 20;

bool ReadWhole(const std::string& path, std::string* text, size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  // Checked before the resize, so a file over the limit costs no memory. tellg gives -1 on
  // failure, which ends here too.
  if (size < 0 || static_cast<uint64_t>(size) > maxBytes) return false;
  in.seekg(0);
  text->resize(static_cast<size_t>(size));
  in.read(text->data(), size);
  return static_cast<bool>(in) || in.gcount() == size;
}

uint64_t HashLines(const std::vector<std::string>& lines) {
  uint64_t hash = 1469598103934665603ull;
  for (const std::string& line : lines) {
    // Multiplying after each line makes the order of lines count. std::hash need not agree between
    // runs, so the result serves only for stamps kept in memory.
    hash = (hash ^ std::hash<std::string>{}(line)) * 1099511628211ull;
  }
  return hash ^ lines.size();
}

std::string Folder(const std::string& file) {
  return fs::path(file).parent_path().string();
}

}  // namespace

bool ReadTextLines(const std::string& path, std::vector<std::string>* lines, size_t maxBytes) {
  std::string text;
  if (!ReadWhole(path, &text, maxBytes)) return false;
  *lines = TextLines(text);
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
    // Two spellings of one path share an entry; the later one in map order wins.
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
  // The size -2 marks an open text, which no file on disk has, so closing the buffer brings a new
  // scan from disk even when the content is the same.
  Stamp stamp = open != open_.end() ? Stamp{-2, 0, open->second.hash} : DiskStamp(path);
  TexEntry& entry = tex_[path];
  // A new entry's stamp has size -1, so such a stamp is never taken as a hit; a path that gives it
  // is tried again at each call.
  if (entry.stamp == stamp && stamp.size != -1) return entry.facts;
  // Stored before the read: if the file changes meanwhile, the next call can see another stamp and
  // read again. A failed read leaves empty facts in place until the stamp changes.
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

void ProjectIndex::Walk(const std::string& root, const FactVisitor& visit,
                        std::vector<std::string>* files) {
  InputTreeWalk walk;
  walk.facts = [this](const std::string& file) { return Facts(file); };
  walk.normal = NormalPath;
  walk.enter = [files](const std::string& file) {
    if (files) files->push_back(file);
    return true;
  };
  walk.fact = visit;
  WalkInputTree(NormalPath(root), walk);
}

void ProjectIndex::Walk(const std::string& root, const FactVisitor& visit) {
  Walk(root, visit, nullptr);
}

std::vector<std::string> ProjectIndex::Files(const std::string& root) {
  std::vector<std::string> files;
  Walk(root, nullptr, &files);
  return files;
}

std::vector<std::string> ProjectIndex::BibFiles(const std::string& root) {
  std::vector<std::string> bibs;
  std::string start = NormalPath(root);
  for (const std::string& file : Files(root)) {
    for (const std::string& name : Facts(file).bibliographies) {
      // Names are taken from the root's folder, whichever file holds them. The ending is appended,
      // not replaced: "refs.v2" becomes "refs.v2.bib".
      std::string path = (fs::path(Folder(start)) / name).string();
      if (!IsRegularFile(path)) path += ".bib";
      if (!IsRegularFile(path)) continue;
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
  // seen stops files that input each other and keeps a file's labels from being listed twice; the
  // depth bounds long chains.
  if (depth > kMaxAuxDepth || !seen->insert(path).second) return;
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
          // For \newlabel{sec:a}{{1}{2}} the group read from position 9 is "sec:a"; the rest of
          // the line is ignored.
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
  // A file's own labels come before those of the files it inputs, wherever its \@input lines
  // stand.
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
