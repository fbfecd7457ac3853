// The palette: one attribute byte per named screen element. Drawing code
// passes element indices; the console looks the attribute up. The current
// palette is the value of kVarPalette, and the screen points at that copy.
#pragma once

#include <cstdint>

struct Palette {
  // Element indices, in table order.
  enum Element : int {
    Text,
    Mark,
    TextHilite,
    HelpText,
    HelpButton,
    HelpBoldface,
    HelpItalic,
    Menu,
    MenuBar,
    MenuHotKey,
    MenuBarHot,
    MenuDisable,
    Window,
    Border,
    WindowText,
    Shadow,
    BoolGadget,
    BoolGadgetSelect,
    TextGadget,
    TextGadgetActivated,
    GadgetHotKey,
    GadgetSelectedHot,
    List,
    ListBar,
    ListHilite,
    ListItalic,
    ListKnob,
    ListKnobSelect,
    GadgetDisable,
    ErrorWindow,
    ErrorGadget,
    ErrorGadgetSelect,
    ErrorGadgetHot,
    ErrorGadgetSelectHot,
    Status,
    StatusHilite,
    StatusError,
    Flag,
    FlagDisable,
    FlagHilite,
    DOS,
    // Rewritten by the colour setup before each use; as stored it only
    // tells whether the user chose the palette (see PaletteInit).
    Scratch,
    // The colours of TeX and BibTeX source follow the scratch entry, so
    // that a stored palette of the first 42 bytes stays what it was.
    TexComment,
    TexCommand,
    TexMath,
    TexEnvironment,
    TexBrace,
    TexBraceMatch,
    BibEntryType,
    BibKey,
    BibField,
  };

  uint8_t bytes[42];
};

constexpr int kPaletteElements = 41;
constexpr int kPaletteSize = 42;
constexpr int kPredefinedPalettes = 5;
// The source colours: their count, and the length of the stored palette
// that holds them after the first kPaletteSize bytes.
constexpr int kSourceElements = 9;
constexpr int kFullPaletteSize = kPaletteSize + kSourceElements;

// The predefined palettes, in the order of their names: Standard,
// Monochrome, Ocean, Déja vu, Neon.
extern const Palette kPredefinedPalette[kPredefinedPalettes];
// The same palettes as the first versions had them, before their colours
// were made readable.
extern const Palette kFormerPalette[kPredefinedPalettes];
extern const char* const kPaletteName[kPredefinedPalettes];
extern const char* const kPaletteElementName[kPaletteElements];
// The source colours of each predefined palette (ui/source_palette_table.cc)
// and their names in Color Setup, element TexComment first.
extern const uint8_t kPredefinedSourceColours[kPredefinedPalettes][kSourceElements];
extern const char* const kSourceElementName[kSourceElements];

// Stores the 41 element bytes and the kSourceElements source colours as
// kVarPalette and points the screen at the stored copy. Without memory for
// the buffer nothing changes (false).
bool PaletteStore(const uint8_t* elements, const uint8_t* sourceColours);
// PaletteStore of Standard.
bool PaletteDefault();
// The source colours that go with a palette of 41 element bytes: those of
// the predefined palette it is, else Standard's.
const uint8_t* DefaultSourceColours(const uint8_t* elements);
// Start-up's choice: the stored palette unless useDefault (/P) is set or no
// whole palette the user chose is stored; otherwise Standard, or Monochrome
// where the screen wants it (NO_COLOR, a terminal without colours), stored
// marked as nobody's choice so that the next start decides again. A stored
// palette that
// is one of kFormerPalette exactly becomes its counterpart of today; one
// stored before the source colours existed gets DefaultSourceColours.
void PaletteInit(bool useDefault);
// The screen draws with a copy of the current palette, so that the store
// can be emptied (another profile is read) while boxes are still shown.
void PaletteDetach();
// The stored palette again after another profile was loaded, unless start-up
// was told to use the default one.
void PaletteReload();
