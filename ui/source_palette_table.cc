#include "ui/palette.h"

// One row per predefined palette, in the order of the elements from
// TexComment on: comment, command, math, \begin/\end, brace, the brace
// matching the one at the cursor, BibTeX entry type, key and field name.
// Every one reads at 4.5:1 as text must (tests/ui/palette_contrast_test.cc):
// on light grey only black and blue do, so Standard puts commands, math
// and environments on white paper. Monochrome keeps to bold (0x0F) and
// reverse (0x70, 0xF0).
const uint8_t kPredefinedSourceColours[kPredefinedPalettes][kSourceElements] = {
    {0x71, 0xF4, 0xF5, 0xF1, 0xF0, 0x1F, 0xF4, 0xF5, 0xF1},  // Standard
    {0x0F, 0x0F, 0x70, 0xF0, 0x0F, 0x70, 0xF0, 0x0F, 0x0F},  // Monochrome
    {0x1A, 0x1E, 0x1B, 0x1F, 0x13, 0x70, 0x1E, 0x1B, 0x1F},  // Ocean
    {0x1A, 0x1E, 0x1B, 0x1F, 0x13, 0x70, 0x1E, 0x1B, 0x1F},  // Deja vu
    {0x31, 0x0E, 0x0D, 0x0B, 0x0F, 0xF0, 0x0E, 0x0D, 0x0B},  // Neon
};

const char* const kSourceElementName[kSourceElements] = {
    "TexComment",    "TexCommand",   "TexMath", "TexEnvironment", "TexBrace",
    "TexBraceMatch", "BibEntryType", "BibKey",  "BibField",
};
