/*
 * Follows include facts depth first by recursion: Enter passes on a file's facts one by one and
 * descends into an included file before the next fact.
 */
#include "latex/input_tree.h"

#include <set>

#include "latex/input_path.h"

namespace {

constexpr int kDepthMax = 64;

class Walker {
 public:
  Walker(const std::string& root, const InputTreeWalk& walk)
      : walk_(walk), runFolder_(FolderOf(root)) {}

  void Enter(const std::string& file, int depth) {
    // The insert comes last, so a file refused for its depth is not marked as seen and can still
    // be entered by a shorter way.
    if (stopped_ || depth > kDepthMax || !seen_.insert(file).second) return;
    if (walk_.enter && !walk_.enter(file)) {
      stopped_ = true;
      return;
    }
    // facts must be set, unlike the other callbacks: calling an empty std::function throws.
    FileFacts facts = walk_.facts(file);
    for (const Fact& fact : facts.items) {
      // A nested Enter may have set this; each level then returns without passing on more facts.
      if (stopped_) return;
      if (walk_.fact) walk_.fact(file, fact);
      if (fact.kind != FactKind::INCLUDE) continue;
      std::string child = FindInput(fact, runFolder_, FolderOf(file));
      if (child.empty()) continue;
      Enter(walk_.normal ? walk_.normal(child) : child, depth + 1);
    }
  }

 private:
  const InputTreeWalk& walk_;
  std::string runFolder_;
  std::set<std::string> seen_;
  bool stopped_ = false;
};

}  // namespace

void WalkInputTree(const std::string& root, const InputTreeWalk& walk) {
  if (!root.empty()) Walker(root, walk).Enter(root, 0);
}
