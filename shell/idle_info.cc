#include "shell/idle_info.h"

#include <cstdio>

#include "core/console/console.h"
#include "storage/buffer.h"
#include "storage/memory/arena.h"
#include "storage/memory/statistics.h"

namespace {

constexpr int kColumn = 72;
constexpr int kColour = 38;  // FlagDisable, like the indicators beside it
// The corner has eight cells; a larger figure would run into the next row.
constexpr unsigned long kMostShown = 99999999;

int lastSecond = -1;

// The gap between the line records and the line table, and what the
// system still offers.
unsigned long FreeTextMemory() {
  uint32_t low = Arena.LowSlot();
  unsigned long gap = low > Arena.top ? low - Arena.top : 0;
  unsigned long total = gap + MeasureFreeMemory() + 4;
  return total > kMostShown ? kMostShown : total;
}

}  // namespace

void ShowIdleInfo(int force) {
  DosDateTime now;
  if (!GetDateTime(now)) return;
  // The corner changes with the next second: the idle wait sleeps until
  // just after it.
  EventWakeWithin(static_cast<uint32_t>(100 - now.hundredths) * 10 + 2);
  if (now.second == lastSecond && !force) return;
  char text[16];
  if (BufferFlags & BUF_DISPLAY_MEMORY) {
    std::snprintf(text, sizeof text, "%8lu", FreeTextMemory());
  } else {
    std::snprintf(text, sizeof text, "%02d:%02d.%02d", now.hour, now.minute, now.second);
  }
  ScreenPutString(kColour, text, kColumn, 0);
  lastSecond = now.second;
}

