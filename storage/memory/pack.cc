#include "storage/memory/pack.h"

#include <algorithm>
#include <cstring>

#include "core/heap.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/undo.h"

namespace {

struct SlotRef {
  uint32_t offset;
  uint32_t line;
};

// Finds the line whose slot names the record at offset. With the sorted
// slot list this is a binary search; without one (no memory for it) the
// table is searched from line 0.
class SlotIndex {
 public:
  SlotIndex() {
    count_ = Arena.lastLine + 1u;
    refs_ = static_cast<SlotRef*>(MemAlloc(count_ * sizeof(SlotRef)));
    if (!refs_) return;
    LineTable table = Arena.Table();
    for (uint32_t line = 0; line < count_; ++line) refs_[line] = {table.Get(line), line};
    // Equal offsets keep line order, so the first matching line is found.
    std::stable_sort(refs_, refs_ + count_,
                     [](const SlotRef& a, const SlotRef& b) { return a.offset < b.offset; });
  }
  ~SlotIndex() { MemFree(refs_); }
  SlotIndex(const SlotIndex&) = delete;
  SlotIndex& operator=(const SlotIndex&) = delete;

  // The line naming offset, or -1.
  int64_t Find(uint32_t offset) const {
    if (!refs_) {
      LineTable table = Arena.Table();
      for (uint32_t line = 0; line < count_; ++line) {
        if (table.Get(line) == offset) return line;
      }
      return -1;
    }
    const SlotRef* hit = std::lower_bound(
        refs_, refs_ + count_, offset, [](const SlotRef& r, uint32_t o) { return r.offset < o; });
    return hit != refs_ + count_ && hit->offset == offset ? hit->line : -1;
  }

 private:
  SlotRef* refs_ = nullptr;
  uint32_t count_ = 0;
};

}  // namespace

void PackRecords() {
  ArenaChanging();
  uint32_t dst = 0;
  while (dst < Arena.top && Arena.Record(dst).Live()) dst += Arena.Record(dst).Extent();

  if (dst < Arena.top) {
    SlotIndex index;
    LineTable table = Arena.Table();
    uint32_t src = dst;
    while (src < Arena.top) {
      while (src < Arena.top && !Arena.Record(src).Live()) src += Arena.Record(src).Extent();
      uint32_t shift = src - dst;
      uint32_t run = 0;
      while (src + run < Arena.top && Arena.Record(src + run).Live()) {
        int64_t line = index.Find(src + run);
        if (line >= 0) table.Set(static_cast<uint32_t>(line), src + run - shift);
        run += Arena.Record(src + run).Extent();
      }
      std::memmove(Arena.base + dst, Arena.base + src, run);
      src += run;
      dst += run;
    }
    Arena.top = dst;
  }
  UndoReset();
}
