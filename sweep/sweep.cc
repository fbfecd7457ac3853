/*
 * Walks the tree depth first by moving the process's current directory, so each name handed to the
 * directory calls is relative to where the walk stands. In each directory the ordinary files are
 * listed and the matching ones with a .tex neighbour deleted before the sub-directories are listed
 * and entered. A result other than 0 ends the walk at every level above.
 */
#include "sweep/sweep.h"

#include <cstdlib>
#include <cstring>

#include "core/dos/dos.h"

namespace {

// Deeper than any real tree; a guard against bind-mount loops.
constexpr int kDepthMax = 128;

// The names of one directory, collected before anything is deleted or
// entered: every search reuses the one directory-search record.
struct NameNode {
  NameNode* next;
  char name[kDosNameMax + 1];
};

class NameList {
 public:
  ~NameList() {
    while (first_) {
      NameNode* next = first_->next;
      std::free(first_);
      first_ = next;
    }
  }
  bool Add(const char* name) {
    auto* node = static_cast<NameNode*>(std::malloc(sizeof(NameNode)));
    if (!node) return false;
    node->next = nullptr;
    std::strncpy(node->name, name, kDosNameMax);
    // strncpy writes no terminator when the name fills all kDosNameMax characters.
    node->name[kDosNameMax] = '\0';
    *last_ = node;
    last_ = &node->next;
    return true;
  }
  const NameNode* first() const { return first_; }
  bool Holds(const char* name) const {
    for (const NameNode* node = first_; node; node = node->next) {
      if (std::strcmp(node->name, name) == 0) return true;
    }
    return false;
  }

 private:
  NameNode* first_ = nullptr;
  // The link that Add fills next: first_ while the list is empty, afterwards the newest node's
  // next. This keeps the names in search order without a walk to the end.
  NameNode** last_ = &first_;
};

// Collects the entries of the current directory: ordinary files, or (with
// directories) the sub-directories that are neither hidden nor links.
bool Collect(NameList& list, bool directories) {
  uint16_t attributes = directories ? DOS_ATTR_DIRECTORY : 0;
  for (bool found = DosFindFirst("*", attributes); found; found = DosFindNext()) {
    const FindData* entry = DosGetFindData();
    bool isDirectory = entry->attribute & DOS_ATTR_DIRECTORY;
    if (isDirectory != directories) continue;
    if (directories && (entry->name[0] == '.' || DosFindIsLink(entry))) continue;
    if (!list.Add(entry->name)) return false;
  }
  return true;
}

// For "paper.synctex.gz" the last dot gives "paper.synctex.tex" and the first "paper.tex"; either
// of them in files is enough.
bool HasTexBeside(const NameList& files, const char* name) {
  const char* dots[] = {std::strrchr(name, '.'), std::strchr(name, '.')};
  for (const char* dot : dots) {
    if (!dot || dot == name) continue;
    if (std::strcmp(dot, ".tex") == 0) return false;  // the document itself
    // The base is shorter than the name, and ".tex" with its terminator fits in the 5 extra bytes.
    char tex[kDosNameMax + 5];
    size_t base = static_cast<size_t>(dot - name);
    std::memcpy(tex, name, base);
    std::strcpy(tex + base, ".tex");
    if (files.Holds(tex)) return true;
  }
  return false;
}

bool Matches(char* const patterns[], int count, const char* name) {
  for (int i = 0; i < count; ++i) {
    if (DosWildcardMatch(patterns[i], name)) return true;
  }
  return false;
}

int SweepHere(char* const patterns[], int count, int depth) {
  NameList files;
  if (!Collect(files, false)) return kSweepOutOfMemory;
  for (const NameNode* node = files.first(); node; node = node->next) {
    if (Matches(patterns, count, node->name) && HasTexBeside(files, node->name)) {
      DosDelete(node->name);
    }
  }
  // The files at this depth are already swept; just the descent stops here.
  if (depth >= kDepthMax) return 0;
  NameList directories;
  if (!Collect(directories, true)) return kSweepOutOfMemory;
  for (const NameNode* node = directories.first(); node; node = node->next) {
    char name[kDosNameMax + 1];
    std::strcpy(name, node->name);
    if (!DosChangeDir(name)) continue;
    int result = SweepHere(patterns, count, depth + 1);
    char up[] = "..";
    DosChangeDir(up);
    // Checked after the step back up, so that an early end also unwinds the directory changes.
    if (result != 0) return result;
  }
  return 0;
}

}  // namespace

int Sweep(char* const patterns[], int count) {
  return SweepHere(patterns, count, 0);
}
