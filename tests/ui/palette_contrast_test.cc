// The predefined palettes can be read: contrast as the Web Content
// Accessibility Guidelines measure it (relative luminance of sRGB), in the
// PC's own sixteen colours and in xterm's default palette, and the figures
// the colour setup's help gives for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ui/palette.h"

namespace {

// Both tables in the PC's colour order (blue is 1, red 4).
const uint32_t kPcColours[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// xterm's defaults for the ANSI colours the terminal sends for each PC
// colour (bits 0 and 2 swapped: PC blue 1 is ANSI 4, 0x0000EE).
const uint32_t kXtermColours[16] = {
    0x000000, 0x0000EE, 0x00CD00, 0x00CDCD, 0xCD0000, 0xCD00CD, 0xCDCD00, 0xE5E5E5,
    0x7F7F7F, 0x5C5CFF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

double Luminance(uint32_t rgb) {
  auto channel = [](uint32_t value) {
    double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb >> 16 & 0xFF) + 0.7152 * channel(rgb >> 8 & 0xFF) +
         0.0722 * channel(rgb & 0xFF);
}

double Contrast(uint8_t attribute, const uint32_t* colours) {
  double a = Luminance(colours[attribute & 0x0F]), b = Luminance(colours[attribute >> 4]);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

using P = Palette;
// What must be read: text at 4.5:1. Hot letters, and the arrows and knob of
// a scroll bar, at 3:1. Not counted: disabled items (meant to be dim), the
// shadow, the knob being dragged, TextHilite and DOS (drawn nowhere).
const int kTextElements[] = {
    P::Text,
    P::Mark,
    P::HelpText,
    P::HelpButton,
    P::HelpBoldface,
    P::HelpItalic,
    P::Menu,
    P::MenuBar,
    P::Window,
    P::Border,
    P::WindowText,
    P::BoolGadget,
    P::BoolGadgetSelect,
    P::TextGadget,
    P::TextGadgetActivated,
    P::List,
    P::ListBar,
    P::ListHilite,
    P::ListItalic,
    P::ErrorWindow,
    P::ErrorGadget,
    P::ErrorGadgetSelect,
    P::Status,
    P::StatusHilite,
    P::StatusError,
    P::Flag,
    P::FlagDisable,
    P::FlagHilite,
};
const int kHotElements[] = {
    P::MenuHotKey,     P::MenuBarHot,           P::GadgetHotKey, P::GadgetSelectedHot,
    P::ErrorGadgetHot, P::ErrorGadgetSelectHot, P::ListKnob,
};

struct Lowest {
  double textPc = 99, textXterm = 99, hotPc = 99, hotXterm = 99;
};

Lowest Measure(const Palette& palette) {
  Lowest lowest;
  for (int e : kTextElements) {
    lowest.textPc = std::min(lowest.textPc, Contrast(palette.bytes[e], kPcColours));
    lowest.textXterm = std::min(lowest.textXterm, Contrast(palette.bytes[e], kXtermColours));
  }
  for (int e : kHotElements) {
    lowest.hotPc = std::min(lowest.hotPc, Contrast(palette.bytes[e], kPcColours));
    lowest.hotXterm = std::min(lowest.hotXterm, Contrast(palette.bytes[e], kXtermColours));
  }
  return lowest;
}

TEST(PaletteContrast, TheMeasureItself) {
  EXPECT_NEAR(Contrast(0x0F, kPcColours), 21.0, 1e-9);
  EXPECT_NEAR(Contrast(0x77, kXtermColours), 1.0, 1e-9);
  // The faults once measured: the Standard menu bar's white on cyan and a
  // warning box's red hot letter on dark grey.
  EXPECT_NEAR(Contrast(0x3F, kXtermColours), 1.98, 0.01);
  EXPECT_NEAR(Contrast(0x84, kPcColours), 1.04, 0.01);
}

TEST(PaletteContrast, EveryPredefinedPaletteCanBeRead) {
  for (int p = 0; p < kPredefinedPalettes; ++p) {
    const Palette& palette = kPredefinedPalette[p];
    for (const uint32_t* colours : {kPcColours, kXtermColours}) {
      const char* set = colours == kPcColours ? "PC" : "xterm";
      for (int e : kTextElements) {
        EXPECT_GE(Contrast(palette.bytes[e], colours), 4.5)
            << kPaletteName[p] << " " << kPaletteElementName[e] << " in " << set;
      }
      for (int e : kHotElements) {
        EXPECT_GE(Contrast(palette.bytes[e], colours), 3.0)
            << kPaletteName[p] << " " << kPaletteElementName[e] << " in " << set;
      }
    }
  }
}

// Readable is not enough: what marks something must still differ from
// what it marks.
TEST(PaletteContrast, MarksStillStandOut) {
  const std::pair<int, int> apart[] = {
      {P::MenuHotKey, P::Menu},
      {P::MenuBarHot, P::MenuBar},
      {P::MenuBar, P::Menu},
      {P::GadgetHotKey, P::Window},
      {P::GadgetHotKey, P::BoolGadget},
      {P::GadgetSelectedHot, P::BoolGadgetSelect},
      {P::BoolGadgetSelect, P::BoolGadget},
      {P::ErrorGadgetHot, P::ErrorGadget},
      {P::ErrorGadgetSelectHot, P::ErrorGadgetSelect},
      {P::HelpButton, P::HelpText},
      {P::HelpBoldface, P::HelpText},
      {P::HelpItalic, P::HelpText},
      {P::HelpButton, P::HelpBoldface},
      {P::HelpButton, P::HelpItalic},
      {P::Mark, P::Text},
      {P::ListBar, P::List},
      {P::ListHilite, P::List},
      {P::ListItalic, P::List},
      {P::ListHilite, P::ListItalic},
      {P::TextGadgetActivated, P::TextGadget},
      {P::Flag, P::FlagDisable},
      {P::FlagHilite, P::Flag},
      {P::FlagHilite, P::FlagDisable},
      {P::StatusHilite, P::Status},
      {P::StatusError, P::Status},
  };
  for (int p = 0; p < kPredefinedPalettes; ++p) {
    for (const auto& [a, b] : apart) {
      EXPECT_NE(kPredefinedPalette[p].bytes[a], kPredefinedPalette[p].bytes[b])
          << kPaletteName[p] << ": " << kPaletteElementName[a] << " looks like "
          << kPaletteElementName[b];
    }
  }
}

TEST(PaletteContrast, TheColourSetupHelpGivesTheFigures) {
  std::ifstream file(PW_SOURCE_DIR "/help/text/20-editing.txt");
  ASSERT_TRUE(file) << "the help source";
  std::stringstream text;
  text << file.rdbuf();
  const std::string help = text.str();
  ASSERT_NE(help.find("@topic COLORSETUP"), std::string::npos);
  // The help's names are plain ASCII.
  const char* names[kPredefinedPalettes] = {"Standard", "Monochrome", "Ocean", "Deja vu", "Neon"};
  auto shown = [](double figure) { return std::floor(figure * 10) / 10; };
  for (int p = 0; p < kPredefinedPalettes; ++p) {
    Lowest l = Measure(kPredefinedPalette[p]);
    char row[96];
    std::snprintf(row, sizeof row, "\n %-12s %-5.1f %-7.1f %-5.1f %.1f\n", names[p],
                  shown(l.textPc), shown(l.textXterm), shown(l.hotPc), shown(l.hotXterm));
    EXPECT_NE(help.find(row), std::string::npos) << "the help lacks the row" << row;
  }
}

// The colours of TeX and BibTeX source are text too.
TEST(PaletteContrast, TheSourceColoursCanBeRead) {
  for (int p = 0; p < kPredefinedPalettes; ++p) {
    for (int e = 0; e < kSourceElements; ++e) {
      uint8_t a = kPredefinedSourceColours[p][e];
      EXPECT_GE(Contrast(a, kPcColours), 4.5) << kPaletteName[p] << " " << kSourceElementName[e];
      EXPECT_GE(Contrast(a, kXtermColours), 4.5) << kPaletteName[p] << " " << kSourceElementName[e];
    }
  }
}

}  // namespace
