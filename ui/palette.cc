#include "ui/palette.h"

#include <cstring>

#include "core/console/console.h"
#include "core/heap.h"
#include "core/varstore.h"

bool PaletteStore(const uint8_t* elements) {
  auto* buffer = static_cast<uint8_t*>(MemAlloc(kPaletteSize));
  if (!buffer) return false;
  std::memcpy(buffer, elements, kPaletteElements);
  buffer[Palette::Scratch] = 0;
  bool stored = VarSet(kVarPalette, buffer, kPaletteSize);
  MemFree(buffer);
  ScreenSetPalette(static_cast<const uint8_t*>(VarGet(kVarPalette, kPredefinedPalette[0].bytes)));
  return stored;
}

bool PaletteDefault() {
  return PaletteStore(kPredefinedPalette[0].bytes);
}

namespace {

bool keepDefault = false;

}  // namespace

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
  if (!useDefault && VarLength(kVarPalette) >= kPaletteSize) {
    const auto* stored = static_cast<const uint8_t*>(VarGet(kVarPalette, nullptr));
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
  if (ScreenWantsMonochrome()) {
    PaletteStore(kPredefinedPalette[1].bytes);
    return;
  }
  PaletteDefault();
}
