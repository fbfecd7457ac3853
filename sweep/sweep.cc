/*
 * Deletes files by walking a directory tree depth first. Sweep opens the top folder and hands its
 * handle to SweepHere, which finishes the files of one folder before it lists and enters the
 * sub-folders. Names travel from the listing through CollectEntry into a NameList that lives as
 * long as the visit to that folder. A result other than 0 ends the walk at once, and each level
 * still closes the handle it opened.
 */
#include "sweep/sweep.h"

#include <cstdlib>
#include <cstring>

#include "core/dos/dos.h"

namespace {

// Deeper than any real tree; a guard against bind-mount loops.
constexpr int kDepthMax = 128;

// The names of one folder, collected before anything is deleted or
// entered, so that a listing never runs while its folder changes.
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
  // The link the next Add fills: first_ itself while the list is empty, then the next field of the
  // newest node. Appending so needs no search and no special case.
  NameNode** last_ = &first_;
};

// What one folder holds: its ordinary files, or its sub-folders, neither
// hidden nor links.
struct Collection {
  NameList* list;
  DosEntryKind kind;
  bool outOfMemory;
};

// Returns false only when Add failed; the cause goes into outOfMemory because Collect ignores what
// the listing returns.
bool CollectEntry(void* context, const char* name, DosEntryKind kind) {
  auto* collection = static_cast<Collection*>(context);
  if (kind != collection->kind) return true;
  if (name[0] == '.') return true;
  // Add would cut a longer name, and the deletion would then aim at a different file.
  if (std::strlen(name) > kDosNameMax) return true;
  if (collection->list->Add(name)) return true;
  collection->outOfMemory = true;
  return false;
}

// False only when memory ran out; a folder that cannot be read holds nothing.
bool Collect(int folder, NameList& list, DosEntryKind kind) {
  Collection collection{&list, kind, false};
  DosListDirectory(folder, CollectEntry, &collection);
  return !collection.outOfMemory;
}

void (*enterHook)(const char* name) = nullptr;

// Tries the longer base first: "paper.synctex.gz" looks for "paper.synctex.tex", then for
// "paper.tex". It asks the list, not the disk, so earlier deletions do not change the answer. A
// name without a dot never qualifies.
bool HasTexBeside(const NameList& files, const char* name) {
  const char* dots[] = {std::strrchr(name, '.'), std::strchr(name, '.')};
  for (const char* dot : dots) {
    if (!dot || dot == name) continue;
    if (std::strcmp(dot, ".tex") == 0) return false;  // the document itself
    // The base is shorter than kDosNameMax because a dot follows it; ".tex" and its terminator
    // take the 5 extra bytes.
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

int SweepHere(int folder, char* const patterns[], int count, int depth) {
  NameList files;
  if (!Collect(folder, files, DosEntryKind::FILE)) return kSweepOutOfMemory;
  for (const NameNode* node = files.first(); node; node = node->next) {
    if (Matches(patterns, count, node->name) && HasTexBeside(files, node->name)) {
      DosDeleteAt(folder, node->name);
    }
  }
  // At the limit the folder's own files are already swept; only its sub-folders are left out, and
  // that is no error.
  if (depth >= kDepthMax) return 0;
  NameList directories;
  if (!Collect(folder, directories, DosEntryKind::DIRECTORY)) return kSweepOutOfMemory;
  for (const NameNode* node = directories.first(); node; node = node->next) {
    if (enterHook) enterHook(node->name);
    int inner = DosOpenDirectoryAt(folder, node->name);
    if (inner < 0) continue;
    int result = SweepHere(inner, patterns, count, depth + 1);
    DosClose(inner);
    if (result != 0) return result;
  }
  return 0;
}

}  // namespace

int Sweep(char* const patterns[], int count, const char* folder) {
  int top = DosOpenDirectoryAt(DOS_AT_CURRENT_DIRECTORY, folder);
  if (top < 0) return 0;
  int result = SweepHere(top, patterns, count, 0);
  DosClose(top);
  return result;
}

void SweepSetEnterHook(void (*hook)(const char* name)) {
  enterHook = hook;
}
