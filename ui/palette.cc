#include "ui/palette.h"

#include <cstring>

#include "core/console/console.h"
#include "core/heap.h"
#include "core/varstore.h"

bool PaletteStore(const uint8_t* elements, const uint8_t* sourceColours) {
  auto* buffer = static_cast<uint8_t*>(MemAlloc(kFullPaletteSize));
  if (!buffer) return false;
  std::memcpy(buffer, elements, kPaletteElements);
  buffer[Palette::Scratch] = 0;
  std::memcpy(buffer + kPaletteSize, sourceColours, kSourceElements);
  bool stored = VarSet(kVarPalette, buffer, kFullPaletteSize);
  MemFree(buffer);
  ScreenSetPalette(static_cast<const uint8_t*>(VarGet(kVarPalette, kPredefinedPalette[0].bytes)));
  return stored;
}

bool PaletteDefault() {
  return PaletteStore(kPredefinedPalette[0].bytes, kPredefinedSourceColours[0]);
}

const uint8_t* DefaultSourceColours(const uint8_t* elements) {
  for (int i = 0; i < kPredefinedPalettes; ++i) {
    if (std::memcmp(elements, kPredefinedPalette[i].bytes, kPaletteElements) == 0) {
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
  size_t stored = useDefault ? 0 : VarLength(kVarPalette);
  if (stored >= kFullPaletteSize) {
    ScreenSetPalette(static_cast<const uint8_t*>(VarGet(kVarPalette, nullptr)));
    return;
  }
  if (stored >= kPaletteSize) {
    uint8_t elements[kPaletteSize];
    std::memcpy(elements, VarGet(kVarPalette, nullptr), kPaletteSize);
    if (PaletteStore(elements, DefaultSourceColours(elements))) return;
    // Without memory the stored palette serves, but the screen must not
    // read source colours past its end.
  }
  PaletteDefault();
}
