// The project's files as the writing aids see them: the \input/\include
// tree of a root file, each file's facts, the .bib databases it names and
// the labels of its .aux files. Every file is read again only when it
// changed (size and time on disk, or the text of the open buffer).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "latex/file_facts.h"
#include "writing/bib_entries.h"

// The lines of a text file (line ends dropped); false when it cannot be read
// or is larger than maxBytes.
bool ReadTextLines(const std::string& path, std::vector<std::string>* lines,
                   size_t maxBytes = 64u << 20);
// The path absolute and normal, with links resolved where the file exists.
std::string NormalPath(const std::string& path);

class ProjectIndex {
 public:
  // The editor's texts of files: they count in place of the files on disk
  // (unsaved edits included); each replaces those set before.
  void SetOpenTexts(std::map<std::string, std::vector<std::string>> texts);
  // One file's text alone; an empty path clears them all.
  void SetOpenText(const std::string& path, std::vector<std::string> lines);

  // Every fact of the project in document order: an included file's facts
  // come where it is included (the walk of latex/input_tree.h); file is
  // the normal path.
  using FactVisitor = std::function<void(const std::string& file, const Fact& fact)>;
  void Walk(const std::string& root, const FactVisitor& visit);
  // The project's files in document order, the root first.
  std::vector<std::string> Files(const std::string& root);
  // Facts of one file (empty when it cannot be read).
  const FileFacts& Facts(const std::string& path);
  // The .bib files the project names (that exist), and each one's entries.
  std::vector<std::string> BibFiles(const std::string& root);
  const std::vector<BibEntry>& BibEntries(const std::string& path);
  // The labels of the root's .aux file and of those it inputs.
  std::vector<std::string> AuxLabels(const std::string& root);

 private:
  struct Stamp {
    int64_t size = -1, modified = 0;
    uint64_t hash = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct TexEntry {
    Stamp stamp;
    FileFacts facts;
  };
  struct BibCache {
    Stamp stamp;
    std::vector<BibEntry> entries;
  };
  struct AuxCache {
    Stamp stamp;
    std::vector<std::string> labels;
    std::vector<std::string> inputs;
  };
  static Stamp DiskStamp(const std::string& path);
  void Walk(const std::string& root, const FactVisitor& visit, std::vector<std::string>* files);
  void AuxFile(const std::string& path, std::set<std::string>* seen,
               std::vector<std::string>* labels, int depth);

  struct OpenText {
    std::vector<std::string> lines;
    uint64_t hash = 0;
  };
  std::map<std::string, OpenText> open_;  // by normal path
  std::map<std::string, TexEntry> tex_;
  std::map<std::string, BibCache> bib_;
  std::map<std::string, AuxCache> aux_;
};
