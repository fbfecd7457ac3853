// The memory figures of the Memory box.
#pragma once

#include <cstddef>
#include <cstdint>

struct ArenaFigures {
  int32_t totalFree;     // gap + dead records
  int32_t totalUsed;     // live records + the line table
  int32_t allocated;     // the arena's size
  int32_t freePermille;  // totalFree x 1000 / size
  int32_t largestFrame;  // the gap
  int32_t lostFrames;    // records of neither state
  int32_t unfragmentedPermille;
};

constexpr int kArenaFigureCount = 7;

// Walks the records of the current arena.
ArenaFigures ArenaStatistics();
// The text of figure index (0..6, in the order of ArenaFigures) as the
// Memory box shows it ("Total free: %6ld Bytes", ...). Returns its length.
int ArenaFigureText(const ArenaFigures& figures, int index, char* out, size_t size);

// Memory the system says is still obtainable, in bytes.
uint32_t MeasureFreeMemory();
