/*
 * Walks the arena's records once, sums their extents as live, dead or lost, and derives the
 * figures from those sums and the gap. The formatter then works from that result alone, one figure
 * a call.
 */
#include "storage/memory/statistics.h"

#include <cstdio>

#include "core/dos/dos.h"
#include "storage/memory/arena.h"

ArenaFigures ArenaStatistics() {
  int32_t dead = 0, live = 0, lost = 0;
  for (uint32_t offset = 0; offset < Arena.top;) {
    LineRecord record = Arena.Record(offset);
    int32_t extent = static_cast<int32_t>(record.Extent());
    // Tested first: a record with any other state bit counts as lost, whatever Live() says of it.
    if (record.State() & ~(RECORD_LIVE | RECORD_FORM | RECORD_WIDE))
      lost += extent;
    else if (!record.Live())
      dead += extent;
    else
      live += extent;
    // The walk ends only if no extent is zero.
    offset += record.Extent();
  }
  int32_t gap = static_cast<int32_t>(Arena.LowSlot() - Arena.top) + 4;
  int32_t size = static_cast<int32_t>(Arena.size);
  ArenaFigures figures{};
  figures.totalFree = gap + dead;
  // Lines run from 0 to lastLine, so this counts one entry fewer than there are lines.
  figures.totalUsed = live + 4 * Arena.lastLine;
  figures.allocated = size;
  // 64-bit products: gap x 1000 passes 2^31 for an arena above 2 MB.
  figures.freePermille = size ? static_cast<int32_t>(int64_t{gap + dead} * 1000 / size) : 0;
  figures.largestFrame = gap;
  figures.lostFrames = lost;
  int32_t fragments = lost + gap + dead;
  // With gap 300, dead 100 and nothing lost this is 300 * 1000 / 400 = 750, shown as 75.0%.
  figures.unfragmentedPermille =
      fragments ? static_cast<int32_t>(int64_t{gap} * 1000 / fragments) : 0;
  return figures;
}

// The length returned is that of the full text, so size or more means it was cut.
int ArenaFigureText(const ArenaFigures& f, int index, char* out, size_t size) {
  long a, b;
  switch (index) {
    case 0:
      return std::snprintf(out, size, "Total free: %6ld Bytes", long{f.totalFree});
    case 1:
      return std::snprintf(out, size, "Total used: %6ld Bytes", long{f.totalUsed});
    case 2:
      return std::snprintf(out, size, "Total allocated: %6ld Bytes", long{f.allocated});
    case 3:
      a = f.freePermille / 10, b = f.freePermille % 10;
      return std::snprintf(out, size, "Percentage of free memory: %ld.%ld%%", a, b);
    case 4:
      return std::snprintf(out, size, "Largest frame: %6ld Bytes", long{f.largestFrame});
    case 5:
      return std::snprintf(out, size, "Lost frames: %6ld Bytes", long{f.lostFrames});
    case 6:
      a = f.unfragmentedPermille / 10, b = f.unfragmentedPermille % 10;
      return std::snprintf(out, size, "Percentage of unfragmented memory: %ld.%ld%%", a, b);
    default:
      if (size) out[0] = '\0';
      return 0;
  }
}

uint32_t MeasureFreeMemory() {
  return DosAvailableMemory();
}
