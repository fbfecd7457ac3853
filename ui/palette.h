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
    // Rewritten by the colour setup before each use; never read as stored.
    Scratch,
  };

  uint8_t bytes[42];
};

constexpr int kPaletteElements = 41;
constexpr int kPaletteSize = 42;
constexpr int kPredefinedPalettes = 5;

// The predefined palettes, in the order of their names: Standard,
// Monochrome, Ocean, Déja vu, Neon.
extern const Palette kPredefinedPalette[kPredefinedPalettes];
// The same palettes as the first versions had them, before their colours
// were made readable.
extern const Palette kFormerPalette[kPredefinedPalettes];
extern const char* const kPaletteName[kPredefinedPalettes];
extern const char* const kPaletteElementName[kPaletteElements];

// Stores the 41 element bytes as kVarPalette and points the screen at the
// stored copy. Without memory for the buffer nothing changes (false).
bool PaletteStore(const uint8_t* elements);
// PaletteStore of Standard.
bool PaletteDefault();
// Start-up's choice: the stored palette unless useDefault (/P) is set or no
// whole palette is stored; otherwise PaletteDefault. A stored palette that
// is one of kFormerPalette exactly becomes its counterpart of today.
void PaletteInit(bool useDefault);
// The screen draws with a copy of the current palette, so that the store
// can be emptied (another profile is read) while boxes are still shown.
void PaletteDetach();
// The stored palette again after another profile was loaded, unless start-up
// was told to use the default one.
void PaletteReload();
