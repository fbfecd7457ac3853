#include "ui/palette.h"

#include <cstring>

#include "core/console/console.h"
#include "core/heap.h"
#include "core/varstore.h"

namespace {

// The scratch byte of a stored palette that start-up took for a user who
// chose none (the terminal's colours or NO_COLOR decided it). The profile
// keeps it like any palette, and the next start decides again. A palette
// the user stores has 0 there, as profiles always had.
constexpr uint8_t kNotChosen = 0x4E;

bool StoreWithMark(const uint8_t* elements, uint8_t mark) {
  auto* buffer = static_cast<uint8_t*>(MemAlloc(kPaletteSize));
  if (!buffer) return false;
  std::memcpy(buffer, elements, kPaletteElements);
  buffer[Palette::Scratch] = mark;
  bool stored = VarSet(kVarPalette, buffer, kPaletteSize);
  MemFree(buffer);
  ScreenSetPalette(static_cast<const uint8_t*>(VarGet(kVarPalette, kPredefinedPalette[0].bytes)));
  return stored;
}

bool keepDefault = false;

}  // namespace

bool PaletteStore(const uint8_t* elements) {
  return StoreWithMark(elements, 0);
}

bool PaletteDefault() {
  return PaletteStore(kPredefinedPalette[0].bytes);
}

void PaletteDetach() {
  static uint8_t copy[kPaletteSize];
  for (int i = 0; i < kPaletteSize; ++i) copy[i] = ScreenAttribute(i);
  ScreenSetPalette(copy);
}

void PaletteReload() {
  PaletteInit(keepDefault);
}

void PaletteInit(bool useDefault) {
  keepDefault = useDefault;
  // A stored value shorter than a palette (a damaged profile) would make the
  // console read past it, so it counts as no palette.
  const auto* stored = static_cast<const uint8_t*>(VarGet(kVarPalette, nullptr));
  if (!useDefault && VarLength(kVarPalette) >= kPaletteSize &&
      stored[Palette::Scratch] != kNotChosen) {
    for (int p = 0; p < kPredefinedPalettes; ++p) {
      if (std::memcmp(stored, kFormerPalette[p].bytes, kPaletteElements) == 0) {
        if (PaletteStore(kPredefinedPalette[p].bytes)) return;
        break;
      }
    }
    ScreenSetPalette(stored);
    return;
  }
  // No palette chosen: a terminal without colours, and a user who asked for
  // none (NO_COLOR), get the monochrome one.
  StoreWithMark(kPredefinedPalette[ScreenWantsMonochrome() ? 1 : 0].bytes, kNotChosen);
}
