// What the arena's neighbours (the lines, the undo ring, the virtual files)
// need of it without the arena itself: the table value of a line without a
// record, and the notice given before anything in the arena changes.
#pragma once

#include <cstdint>

// A line table value: the line has never received text since it was inserted.
constexpr uint32_t NO_RECORD = 0xFFFFFFFF;

// Called before the lines, the records or the undo history change, or the
// arena is filled anew; null while nobody needs to know. The virtual files
// install it while an image is owed (storage/virtual_file.h).
extern void (*ArenaChangeHook)();
inline void ArenaChanging() {
  if (ArenaChangeHook) ArenaChangeHook();
}

// The lowest line whose text changed, or that was inserted or removed,
// since the last ArenaTakeChangedLine; every line above it is as it was.
// Whoever keeps something computed per line (the colours) takes it.
constexpr uint32_t kNoChangedLine = 0xFFFFFFFF;
extern uint32_t ArenaChangedLine;
inline void ArenaLineChanged(uint32_t line) {
  if (line < ArenaChangedLine) ArenaChangedLine = line;
}
inline uint32_t ArenaTakeChangedLine() {
  uint32_t line = ArenaChangedLine;
  ArenaChangedLine = kNoChangedLine;
  return line;
}
