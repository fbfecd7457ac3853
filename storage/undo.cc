#include "storage/undo.h"

#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/storage_hooks.h"

namespace {

// Raises the suspension counter for the lifetime of the guard.
class Suspend {
 public:
  Suspend() { ++Undos.suspended; }
  ~Suspend() { --Undos.suspended; }
  Suspend(const Suspend&) = delete;
  Suspend& operator=(const Suspend&) = delete;
};

bool IsRecord(uint32_t offset) {
  return offset != NO_RECORD && offset < Arena.top;
}

// Puts offset back as the line's value: the record it holds now dies, the
// one the entry names lives again. False (nothing done) when the entry
// cannot belong to this buffer.
bool ExchangeSlot(uint32_t line, uint32_t offset) {
  if (line > Arena.lastLine || (offset != NO_RECORD && !IsRecord(offset))) return false;
  LineTable table = Arena.Table();
  uint32_t held = table.Get(line);
  // A record that lives is another line's: bringing it back would make two
  // lines share it. (An entry of a change that failed names the line's own.)
  if (offset != NO_RECORD && offset != held && Arena.Record(offset).Live()) return false;
  if (IsRecord(held)) Arena.Record(held).SetLive(false);
  ArenaLineChanged(line);
  table.Set(line, offset);
  if (offset != NO_RECORD) Arena.Record(offset).SetLive(true);
  BufferFlags = static_cast<uint16_t>((BufferFlags & ~BUF_LINE_DIRTY) | BUF_MODIFIED);
  return true;
}

// Applies entry e backward (undo) or forward (redo) and tells its place;
// false when it cannot be applied, which ends the walk.
bool Apply(UndoEntry& e, bool forward, UndoVisit visit) {
  bool removes = forward ? (e.flags & UNDO_DELETE) : (e.flags & UNDO_INSERT);
  bool adds = forward ? (e.flags & UNDO_INSERT) : (e.flags & UNDO_DELETE);
  if (removes) {
    if (e.line > Arena.lastLine || Arena.lastLine == 0) return false;
  } else if (adds ? e.line > Arena.lastLine + 1u : e.line > Arena.lastLine) {
    return false;
  }
  uint32_t saved = e.line <= Arena.lastLine ? Arena.Table().Get(e.line) : NO_RECORD;
  if (removes) {
    DeleteLines(e.line, 1);
  } else {
    if (adds && !InsertLine(e.line)) return false;
    if (!ExchangeSlot(e.line, e.offset)) {
      if (adds) DeleteLines(e.line, 1);
      return false;
    }
  }
  e.offset = saved;
  uint32_t line = e.line <= Arena.lastLine ? e.line : Arena.lastLine;
  visit(e.column, line);
  return true;
}

// Lines the next group adds when applied backward (undo) or forward
// (redo): each needs a line-table slot from the gap.
uint32_t LinesAddedByGroup(bool forward) {
  uint32_t added = 0;
  int sum = 0;
  int i = Undos.current;
  for (int guard = 0; guard < kUndoEntries; ++guard) {
    if (forward) {
      if (Undos.entries[i].flags & UNDO_NEWEST) break;
      i = UndoNext(i);
    } else if (Undos.entries[i].flags & UNDO_OLDEST) {
      break;
    }
    const UndoEntry& e = Undos.entries[i];
    if (e.flags & UNDO_GROUP_START) sum += forward ? 1 : -1;
    if (e.flags & UNDO_GROUP_END) sum += forward ? -1 : 1;
    if (e.flags & (forward ? UNDO_INSERT : UNDO_DELETE)) ++added;
    if (!forward) i = UndoPrev(i);
    if (sum <= 0) break;
  }
  return added;
}

// A group is applied whole or not at all: when the gap cannot take the
// slots of the lines it brings back, nothing is done.
bool RoomForGroup(bool forward) {
  uint32_t added = LinesAddedByGroup(forward);
  if (added == 0 || Arena.LowSlot() >= Arena.top + 4 * added + 4) return true;
  StorageReport({Fault::OUT_OF_MEMORY});
  return false;
}

void UndoGroup(UndoVisit visit) {
  Suspend recording;
  int sum = 0;
  do {
    UndoEntry& e = Undos.entries[Undos.current];
    if (e.flags & UNDO_OLDEST) break;
    if (e.flags & UNDO_GROUP_START) --sum;
    if (e.flags & UNDO_GROUP_END) ++sum;
    if (!Apply(e, false, visit)) break;
    Undos.current = static_cast<uint16_t>(UndoPrev(Undos.current));
  } while (sum > 0);
}

void RedoGroup(UndoVisit visit) {
  Suspend recording;
  int sum = 0;
  do {
    if (Undos.entries[Undos.current].flags & UNDO_NEWEST) break;
    int next = UndoNext(Undos.current);
    UndoEntry& e = Undos.entries[next];
    if (e.flags & UNDO_GROUP_START) ++sum;
    if (e.flags & UNDO_GROUP_END) --sum;
    if (!Apply(e, true, visit)) break;
    Undos.current = static_cast<uint16_t>(next);
  } while (sum > 0);
}

}  // namespace

bool ApplyUndoGroup(bool forward, UndoVisit visit) {
  if (!RoomForGroup(forward)) return false;
  if (forward)
    RedoGroup(visit);
  else
    UndoGroup(visit);
  return true;
}

bool CanUndo() {
  return !(Undos.entries[Undos.current].flags & UNDO_OLDEST) || (BufferFlags & BUF_LINE_DIRTY);
}

bool CanRedo() {
  return !(Undos.entries[Undos.current].flags & UNDO_NEWEST) && !(BufferFlags & BUF_LINE_DIRTY);
}
