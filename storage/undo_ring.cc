#include "storage/undo_ring.h"

#include "storage/buffer.h"
#include "storage/memory/arena_change.h"

UndoRing Undos;

// Stale entries are cleared too, so that a virtual file never carries them.
void UndoReset() {
  ArenaChanging();
  for (UndoEntry& e : Undos.entries) e = UndoEntry{0, NO_RECORD, 0, 0};
  Undos.current = 0;
  Undos.entries[0].flags = UNDO_OLDEST | UNDO_NEWEST;
  Undos.pending = 0;
  Undos.overgrown = false;
}

void UndoRecord(uint32_t line, uint32_t offset, uint16_t kind) {
  if (Undos.suspended) return;
  if (Undos.pending & UNDO_GROUP_START) Undos.overgrown = false;
  UndoEntry& previous = Undos.entries[Undos.current];
  previous.flags &= ~UNDO_NEWEST;
  // A command that outgrew the ring: the sentinel stays its newest entry.
  if (Undos.overgrown) previous.flags &= ~UNDO_OLDEST;
  Undos.current = static_cast<uint16_t>(UndoNext(Undos.current));
  UndoEntry& e = Undos.entries[Undos.current];
  bool full = e.flags & UNDO_OLDEST;
  e = UndoEntry{line, offset, Undos.column,
                static_cast<uint16_t>(kind | UNDO_NEWEST | Undos.pending)};
  Undos.pending = 0;
  if (Undos.overgrown) {
    e.flags |= UNDO_OLDEST;
  } else if (full) {
    // The ring is full: the oldest change is overwritten. Undo never stops
    // inside a command, so the sentinel goes to the end of the command that
    // change belonged to; when that is the command being recorded, none of
    // it can be undone, rather than a part of it.
    int s = UndoNext(Undos.current);
    while (s != Undos.current && !(Undos.entries[s].flags & UNDO_GROUP_END) &&
           !(Undos.entries[UndoNext(s)].flags & UNDO_GROUP_START))
      s = UndoNext(s);
    Undos.entries[s].flags |= UNDO_OLDEST;
    Undos.overgrown = s == Undos.current && !(e.flags & UNDO_GROUP_END);
  }
}

void UndoBeginCommand(uint32_t cursorColumn) {
  Undos.pending = UNDO_GROUP_START;
  if (!(BufferFlags & BUF_LINE_DIRTY)) Undos.column = cursorColumn;
}

void UndoEndCommand() {
  Undos.entries[Undos.current].flags |= UNDO_GROUP_END;
  Undos.pending = 0;
  Undos.overgrown = false;
}

void UndoForgetRecord(uint32_t offset) {
  int oldest = Undos.current;
  while (!(Undos.entries[oldest].flags & UNDO_OLDEST)) {
    oldest = UndoPrev(oldest);
    if (oldest == Undos.current) return;  // no sentinel: a damaged ring
  }
  // Undo side: the newest entry naming the record becomes the sentinel, so
  // undo stops before it; everything older is given up with it.
  int cut = -1;
  for (int i = UndoNext(oldest); i != Undos.current; i = UndoNext(i)) {
    if (Undos.entries[i].offset == offset) cut = i;
  }
  if (cut >= 0) {
    // The rest of that command goes with it: undo never stops inside a group.
    while (cut != Undos.current && !(Undos.entries[cut].flags & UNDO_GROUP_END))
      cut = UndoNext(cut);
    Undos.entries[oldest].flags &= ~UNDO_OLDEST;
    Undos.entries[cut].flags |= UNDO_OLDEST;
    oldest = cut;
  }
  // Redo side: redo ends before the first entry naming the record.
  for (int i = Undos.current; !(Undos.entries[i].flags & UNDO_NEWEST);) {
    int next = UndoNext(i);
    if (next == oldest) break;
    if (Undos.entries[next].offset == offset) {
      // Redo ends with the last whole command before that entry.
      while (i != Undos.current && !(Undos.entries[i].flags & UNDO_GROUP_END)) i = UndoPrev(i);
      Undos.entries[i].flags |= UNDO_NEWEST;
      break;
    }
    i = next;
  }
}
