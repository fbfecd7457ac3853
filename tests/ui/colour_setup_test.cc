// The colour setup: the swatches, the radios and the predefined palettes,
// committed only on confirmation.
#include "ui/colour_setup.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/console/bios_keys.h"
#include "core/varstore.h"
#include "tests/support/ui_screen.h"
#include "ui/palette.h"

namespace {

// The centred 52 x 22 window on 80 x 25.
constexpr int kX = 14, kY = 1;

class ColourSetupTest : public ::testing::Test {
 protected:
  void SetUp() override { PaletteDefault(); }
  void TearDown() override { VarClear(); }
  void Keys(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) ui.console.Key(k);
  }
  // The element list back on its first entry and the drop-down on Standard.
  std::vector<KeyCode> Home() {
    std::vector<KeyCode> keys = {KEY_PGUP, KEY_PGUP, KEY_PGUP, KEY_PGUP, BiosAltKey('p')};
    for (int i = 0; i < 5; ++i) keys.push_back(KEY_UP);
    keys.push_back(KEY_TAB);  // on to the first foreground radio
    return keys;
  }
  UiScreen ui;
};

TEST_F(ColourSetupTest, TheSwatchesShowTheSixteenBackgroundsOnTheWindowsPaper) {
  uint8_t swatch = 0;
  ui.console.Then([&] { swatch = ui.Attribute(kX + 37, kY + 5); }).Key(KEY_ESC);
  ColourSetup();
  EXPECT_EQ(swatch, 0x43) << "background 4, foreground the Window's background 3";
}

TEST_F(ColourSetupTest, MonochromeIsTakenOnlyWhenConfirmed) {
  // Esc after choosing Monochrome: nothing changes.
  std::vector<KeyCode> keys = Home();
  keys.insert(keys.end(), {BiosAltKey('p'), KEY_DOWN, KEY_ESC});
  Keys(keys);
  ColourSetup();
  EXPECT_EQ(ScreenAttribute(Palette::Text), kPredefinedPalette[0].bytes[Palette::Text]);
  // Return confirms it.
  keys = Home();
  keys.insert(keys.end(), {BiosAltKey('p'), KEY_DOWN, KEY_RETURN});
  Keys(keys);
  ColourSetup();
  EXPECT_EQ(ScreenAttribute(Palette::Text), 0x07);
  EXPECT_EQ(ScreenAttribute(Palette::Shadow), 0x08);
  EXPECT_EQ(ScreenAttribute(Palette::TexMath), kPredefinedSourceColours[1][2])
      << "the source colours come with the palette";
  EXPECT_EQ(VarLength(kVarPalette), static_cast<size_t>(kFullPaletteSize));
}

TEST_F(ColourSetupTest, TheSourceColoursFollowTheDesignedElementsInTheList) {
  // The last entry is BibField, after the 41 designed elements and eight
  // source colours: white on blue.
  std::vector<KeyCode> keys = Home();
  keys.push_back(BiosAltKey('p'));
  keys.push_back(KEY_BACK_TAB);
  for (int i = 0; i < kPaletteElements + kSourceElements - 1; ++i) keys.push_back(KEY_DOWN);
  keys.push_back(BiosAltKey('b'));
  keys.insert(keys.end(), {KEY_DOWN, KeyCode{KEY_SPACE}});
  keys.push_back(BiosAltKey('f'));
  for (int i = 0; i < 15; ++i) keys.push_back(KEY_DOWN);
  keys.push_back(KEY_SPACE);
  keys.push_back(KEY_RETURN);
  Keys(keys);
  ColourSetup();
  EXPECT_EQ(ScreenAttribute(Palette::BibField), 0x1F);
  EXPECT_EQ(ScreenAttribute(Palette::BibKey), kPredefinedSourceColours[0][7]);
  EXPECT_EQ(ScreenAttribute(Palette::Scratch), 0);
}

TEST_F(ColourSetupTest, TheRadiosSetTheCurrentElementsColours) {
  // Menu is the eighth element: background 1 and foreground 14.
  auto pick = [&](KeyCode confirm) {
    std::vector<KeyCode> keys = Home();
    keys.push_back(BiosAltKey('p'));
    keys.push_back(KEY_BACK_TAB);  // back to the element list
    for (int i = 0; i < Palette::Menu; ++i) keys.push_back(KEY_DOWN);
    keys.push_back(BiosAltKey('b'));
    keys.insert(keys.end(), {KEY_DOWN, KeyCode{KEY_SPACE}});
    keys.push_back(BiosAltKey('f'));
    for (int i = 0; i < 14; ++i) keys.push_back(KEY_DOWN);
    keys.push_back(KEY_SPACE);
    keys.push_back(confirm);
    Keys(keys);
    ColourSetup();
  };
  uint8_t before = ScreenAttribute(Palette::Menu);
  pick(KEY_ESC);
  EXPECT_EQ(ScreenAttribute(Palette::Menu), before);
  pick(KEY_RETURN);
  EXPECT_EQ(ScreenAttribute(Palette::Menu), 0x1E);
  EXPECT_EQ(ScreenAttribute(Palette::Text), kPredefinedPalette[0].bytes[Palette::Text])
      << "the other elements keep theirs";
}

}  // namespace
