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

bool StoreWithMark(const uint8_t* elements, const uint8_t* sourceColours, uint8_t mark) {
  auto* buffer = static_cast<uint8_t*>(MemAlloc(kFullPaletteSize));
  if (!buffer) return false;
  std::memcpy(buffer, elements, kPaletteElements);
  buffer[Palette::Scratch] = mark;
  std::memcpy(buffer + kPaletteSize, sourceColours, kSourceElements);
  bool stored = VarSet(kVarPalette, buffer, kFullPaletteSize);
  MemFree(buffer);
  ScreenSetPalette(static_cast<const uint8_t*>(VarGet(kVarPalette, kPredefinedPalette[0].bytes)));
  return stored;
}

}  // namespace

bool PaletteStore(const uint8_t* elements, const uint8_t* sourceColours) {
  return StoreWithMark(elements, sourceColours, 0);
}

bool PaletteDefault() {
  return PaletteStore(kPredefinedPalette[0].bytes, kPredefinedSourceColours[0]);
}

const uint8_t* DefaultSourceColours(const uint8_t* elements) {
  for (int i = 0; i < kPredefinedPalettes; ++i) {
    if (std::memcmp(elements, kPredefinedPalette[i].bytes, kPaletteElements) == 0 ||
        std::memcmp(elements, kFormerPalette[i].bytes, kPaletteElements) == 0) {
      return kPredefinedSourceColours[i];
    }
  }
  return kPredefinedSourceColours[0];
}

namespace {

bool keepDefault = false;

}  // namespace

void PaletteDetach() {
  static uint8_t copy[kFullPaletteSize];
  for (int i = 0; i < kFullPaletteSize; ++i) copy[i] = ScreenAttribute(i);
  ScreenSetPalette(copy);
}

void PaletteReload() {
  PaletteInit(keepDefault);
}

void PaletteInit(bool useDefault) {
  keepDefault = useDefault;
  // A stored value shorter than a palette (a damaged profile) would make the
  // console read past it, so it counts as no palette.
  size_t length = useDefault ? 0 : VarLength(kVarPalette);
  const auto* stored = static_cast<const uint8_t*>(VarGet(kVarPalette, nullptr));
  if (length >= kPaletteSize && stored[Palette::Scratch] != kNotChosen) {
    // A palette stored before the source colours existed gets those of its
    // kind; the screen never reads past a stored value.
    bool full = length >= kFullPaletteSize;
    for (int p = 0; p < kPredefinedPalettes; ++p) {
      if (std::memcmp(stored, kFormerPalette[p].bytes, kPaletteElements) == 0) {
        const uint8_t* source = full ? stored + kPaletteSize : kPredefinedSourceColours[p];
        if (PaletteStore(kPredefinedPalette[p].bytes, source)) return;
        break;
      }
    }
    if (full) {
      ScreenSetPalette(stored);
      return;
    }
    uint8_t elements[kPaletteSize];
    std::memcpy(elements, stored, kPaletteSize);
    if (PaletteStore(elements, DefaultSourceColours(elements))) return;
  }
  // No palette chosen: a terminal without colours, and a user who asked for
  // none (NO_COLOR), get the monochrome one.
  int kind = ScreenWantsMonochrome() ? 1 : 0;
  StoreWithMark(kPredefinedPalette[kind].bytes, kPredefinedSourceColours[kind], kNotChosen);
}
