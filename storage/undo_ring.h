// The undo ring: 200 entries used circularly, recording what the line
// operations change; storage/undo.h applies them. Undo and redo exchange a
// line's table value with the one an entry keeps, which works because
// replaced and deleted records are only marked dead.
#pragma once

#include <cstdint>

enum : uint16_t {
  UNDO_DELETE = 0x01,       // a line was removed
  UNDO_INSERT = 0x02,       // a line was inserted; neither: its text replaced
  UNDO_GROUP_START = 0x04,  // first entry of a command
  UNDO_GROUP_END = 0x08,    // last entry of a command
  UNDO_OLDEST = 0x10,       // the sentinel: never applied
  UNDO_NEWEST = 0x20,       // the newest entry: redo stops here
};

// 14 bytes in a virtual file: line, offset, column, flags (12 in the
// layout of 16-bit columns, 10 in the one of 16-bit line numbers).
struct UndoEntry {
  uint32_t line;
  uint32_t offset;  // a line-table value: the record the line had, or NO_RECORD
  uint32_t column;  // cursor column to restore
  uint16_t flags;
};

constexpr int kUndoEntries = 200;
constexpr int kUndoEntryBytes = 14;

struct UndoRing {
  UndoEntry entries[kUndoEntries];
  uint16_t current;    // the newest change still applied
  uint16_t suspended;  // while nonzero nothing is recorded
  uint16_t pending;    // flags ORed into the next recorded entry
  uint32_t column;     // the column the next entry records
  // The command being recorded has outgrown the ring: its first changes
  // are overwritten, so none of it may be undone (the sentinel follows it).
  bool overgrown;
};

extern UndoRing Undos;

inline int UndoNext(int i) {
  return (i + 1) % kUndoEntries;
}
inline int UndoPrev(int i) {
  return (i + kUndoEntries - 1) % kUndoEntries;
}

// Empties the ring: entry 0 is current, the sentinel and the newest.
void UndoReset();
// Records a change of line whose table value was offset (kind UNDO_DELETE,
// UNDO_INSERT or 0).
void UndoRecord(uint32_t line, uint32_t offset, uint16_t kind);
// A command begins; its entries restore the cursor column, the one it had
// before the cursor line was changed.
void UndoBeginCommand(uint32_t cursorColumn);
void UndoEndCommand();
// The record at offset is about to be handed on by first fit, or given up
// by the line that first fit serves: no undo or redo may bring it back. The
// newest undo entry before the current one that names it becomes the
// sentinel (it and all older history are given up; the current entry is
// the change being made), and redo stops before the first entry naming it.
// Both cuts fall between commands, so undo and redo stay whole steps.
void UndoForgetRecord(uint32_t offset);
