// The region between mark and cursor that the block commands work on.
#pragma once

#include <cstdint>

#include "storage/text_line.h"

enum : uint16_t {
  REGION_ACTIVE = 0x01,         // a mark is active
  REGION_LINES = 0x02,          // the region spans more than one line
  REGION_CURSOR_AT_END = 0x04,  // the cursor was moved forward from the mark
};

struct RegionInfo {
  uint32_t startColumn;
  uint32_t startLine;
  uint32_t endColumn;  // just after the region on the end line
  uint32_t endLine;
  TextLine text;  // a one-line region's characters, else empty
  uint16_t flags;
};

// Describes the region; without an active mark it is the whole text.
// The result is one static record that the next call rewrites.
const RegionInfo& GetRegion();

// Removes the active region (nothing without one): the cursor and the
// inactive mark end where it began, which also becomes the PasteOrigin.
// False when the cursor line could not be stored (nothing changed then).
bool DeleteRegion();

// Where the last paste or region deletion began.
struct PasteOriginRecord {
  uint32_t cursorColumn;
  uint32_t cursorLine;
  uint32_t leftColumn;
  uint32_t topLine;
};
extern PasteOriginRecord PasteOrigin;
void SavePasteOrigin();
// Cursor and window back where the PasteOrigin says.
void RestorePasteOrigin();
