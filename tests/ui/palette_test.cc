/*
 * Checks how the program picks its colours at start and keeps them. PaletteInit decides from the
 * stored variable kVarPalette, the /P switch and NO_COLOR, writes the result back, and the screen
 * then draws straight from that stored copy. Store, palette pointer, environment and Toolkit
 * belong to the whole process, so what one test leaves there can reach the next. The last test
 * runs the whole editor on a console in memory to see the choice made in a real start.
 */
#include "ui/palette.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/heap.h"
#include "core/varstore.h"
#include "tests/support/test_block.h"
#include "tests/support/ui_screen.h"
#include "ui/toolkit.h"

namespace {

const uint8_t* Standard() {
  return kPredefinedPalette[0].bytes;
}
const uint8_t* Monochrome() {
  return kPredefinedPalette[1].bytes;
}

TEST(Palette, NamesAndTablesAsTheProgramShipsThem) {
  // 0x82 is an accented e in code page 437, one byte, hence length 7 where UTF-8 would give 8. The
  // escape ends at j, which is no hex digit.
  EXPECT_STREQ(kPaletteName[3], "D\x82ja vu");
  EXPECT_EQ(std::strlen(kPaletteName[3]), 7u);
  EXPECT_STREQ(kPaletteName[4], "Neon");
  EXPECT_STREQ(kPaletteElementName[Palette::TextGadgetActivated], "TextGadgetActivated");
  EXPECT_STREQ(kPaletteElementName[Palette::DOS], "DOS");
  EXPECT_EQ(Standard()[Palette::Text], 0x70);
  EXPECT_EQ(Standard()[Palette::Menu], 0x30);
  EXPECT_EQ(kPredefinedPalette[3].bytes[Palette::TextGadget], 0x07);
  EXPECT_EQ(kPredefinedPalette[4].bytes[Palette::ErrorGadgetSelectHot], 0x4E);
  for (const Palette& p : kPredefinedPalette) EXPECT_EQ(p.bytes[Palette::Scratch], 0);
}

// One start and the palette that must come out of it. expected is only borrowed, so what it points
// at has to outlive the table.
struct StartupCase {
  const char* name;
  std::vector<uint8_t> stored;  // empty: no palette stored
  bool slashP;
  const uint8_t* expected;
  bool noColor = false;  // NO_COLOR is set
};

TEST(PaletteInit, TheStoredPaletteUnlessSlashPOrNoneIsStored) {
  std::vector<uint8_t> mono(Monochrome(), Monochrome() + kPaletteSize);
  std::vector<uint8_t> full = mono;
  full.insert(full.end(), kPredefinedSourceColours[1], kPredefinedSourceColours[1] + kSourceElements);
  std::vector<uint8_t> ocean(kPredefinedPalette[2].bytes, kPredefinedPalette[2].bytes + kPaletteSize);
  const uint8_t* neon = kPredefinedPalette[4].bytes;
  std::vector<uint8_t> formerNeon(kFormerPalette[4].bytes, kFormerPalette[4].bytes + kPaletteSize);
  // One changed byte is enough: the copy no longer equals the former table and must come through
  // as it is instead of becoming today's Neon.
  std::vector<uint8_t> customised = formerNeon;
  customised[Palette::Mark] = 0x1E;
  const StartupCase cases[] = {
      {"first start", {}, false, Standard()},
      {"stored Monochrome", mono, false, Monochrome()},
      {"/P after stored Monochrome", mono, true, Standard()},
      {"/P without a stored palette", {}, true, Standard()},
      {"a stored value too short to be a palette", {0x07, 0x70, 0x0F}, false, Standard()},
      {"a stored full palette", full, false, Monochrome()},
      // A profile of the first versions that kept a predefined palette gets
      // today's; one the user changed stays the user's.
      {"the former Neon", formerNeon, false, neon},
      {"a customised former Neon", customised, false, customised.data()},
      {"NO_COLOR on a first start", {}, false, Monochrome(), true},
      {"NO_COLOR with /P", {}, true, Monochrome(), true},
      {"NO_COLOR after a stored Ocean", ocean, false, kPredefinedPalette[2].bytes, true},
  };
  for (const StartupCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The environment outlives a row, so each row sets or removes the variable; otherwise the row
    // before, or the shell running the tests, would decide the first start.
    if (c.noColor)
      setenv("NO_COLOR", "1", 1);
    else
      unsetenv("NO_COLOR");
    UiScreen ui;
    VarClear();
    // The screen may still point into the store that was just cleared, so it is detached before a
    // new value goes in.
    ScreenSetPalette(nullptr);
    if (!c.stored.empty()) VarSet(kVarPalette, c.stored.data(), c.stored.size());
    PaletteInit(c.slashP);
    EXPECT_EQ(ScreenAttribute(Palette::Text), c.expected[Palette::Text]);
    EXPECT_EQ(ScreenAttribute(Palette::Menu), c.expected[Palette::Menu]);
    EXPECT_EQ(ScreenAttribute(Palette::Shadow), c.expected[Palette::Shadow]);
    // ASSERT, because the lines below read beyond the first kPaletteSize bytes, which a shorter
    // value does not have. A palette stored with just kPaletteSize bytes must have grown to the
    // full size.
    ASSERT_EQ(VarLength(kVarPalette), static_cast<size_t>(kFullPaletteSize));
    EXPECT_EQ(std::memcmp(VarGet(kVarPalette, nullptr), c.expected, kPaletteElements), 0);
    // A palette stored before the source colours gets those of its kind.
    const uint8_t* source = static_cast<const uint8_t*>(VarGet(kVarPalette, nullptr)) + kPaletteSize;
    EXPECT_EQ(std::memcmp(source, DefaultSourceColours(c.expected), kSourceElements), 0);
    // The screen draws from the stored copy itself.
    EXPECT_EQ(ScreenGetInfo()->palette, VarGet(kVarPalette, nullptr));
  }
  unsetenv("NO_COLOR");
}

// The palette a start takes for a user who chose none goes into the
// profile too; the next start must not take it for a choice, or NO_COLOR
// (and a terminal without colours) would decide every later start.
TEST(PaletteInit, APaletteNobodyChoseFollowsEachStart) {
  struct Step {
    bool noColor;
    const uint8_t* expected;
  };
  const Step steps[] = {{true, Monochrome()}, {false, Standard()}, {true, Monochrome()}};
  UiScreen ui;
  VarClear();
  ScreenSetPalette(nullptr);
  // The store is not cleared between the steps: the second start finds the Monochrome that the
  // first one wrote and must still go to Standard.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.noColor ? "NO_COLOR" : "colours");
    if (step.noColor)
      setenv("NO_COLOR", "1", 1);
    else
      unsetenv("NO_COLOR");
    PaletteInit(false);
    EXPECT_EQ(ScreenAttribute(Palette::Text), step.expected[Palette::Text]);
    EXPECT_EQ(ScreenAttribute(Palette::Menu), step.expected[Palette::Menu]);
  }
  // A palette stored by the colour setup is a choice: NO_COLOR leaves it.
  ASSERT_TRUE(PaletteStore(kPredefinedPalette[2].bytes, kPredefinedSourceColours[2]));
  // NO_COLOR is still set from the last step, so a start that overlooked the choice would show
  // Monochrome here.
  PaletteInit(false);
  EXPECT_EQ(ScreenAttribute(Palette::Text), kPredefinedPalette[2].bytes[Palette::Text]);
  unsetenv("NO_COLOR");
}

TEST(SourceColours, MonochromeKeepsToBoldAndReverseAndEachPaletteTellsThemApart) {
  for (uint8_t a : kPredefinedSourceColours[1]) {
    EXPECT_TRUE(a == 0x0F || a == 0x70 || a == 0xF0) << std::hex << int{a};
  }
  // Comments, commands and math differ from the text and from each other
  // in every palette but Monochrome, which has too few looks for that.
  for (int p = 0; p < kPredefinedPalettes; ++p) {
    const uint8_t* s = kPredefinedSourceColours[p];
    uint8_t text = kPredefinedPalette[p].bytes[Palette::Text];
    EXPECT_NE(s[0], text) << kPaletteName[p];
    EXPECT_NE(s[2], text) << kPaletteName[p];
    if (p == 1) continue;
    EXPECT_NE(s[1], text) << kPaletteName[p];
    EXPECT_TRUE(s[0] != s[1] && s[1] != s[2] && s[0] != s[2]) << kPaletteName[p];
  }
  // A palette that is none of the predefined ones gets Standard's.
  uint8_t own[kPaletteSize] = {0x12};
  // Both checks compare addresses: the result is the table's own row, not a copy.
  EXPECT_EQ(DefaultSourceColours(own), kPredefinedSourceColours[0]);
  EXPECT_EQ(DefaultSourceColours(kPredefinedPalette[4].bytes), kPredefinedSourceColours[4]);
}

// The palette is stored and shown before the failure is switched on, because storing may itself
// need memory. After the refusal, screen and store must both still hold Monochrome's 0x07.
TEST(PaletteDefault, WithoutMemoryNothingChanges) {
  UiScreen ui;
  VarSet(kVarPalette, Monochrome(), kPaletteSize);
  ScreenSetPalette(static_cast<const uint8_t*>(VarGet(kVarPalette, nullptr)));
  MemInjectFailure(0);
  EXPECT_FALSE(PaletteDefault());
  EXPECT_EQ(ScreenAttribute(Palette::Text), 0x07);
  EXPECT_EQ(static_cast<const uint8_t*>(VarGet(kVarPalette, nullptr))[Palette::Text], 0x07);
}

TEST(ToolkitInit, StartsTheBeepDoubleClicksAndMouseOnlyForModesZeroAndOne) {
  UiScreen ui;
  // Cleared first, so that mode 2 can be seen to touch neither, while mode 0 has to fill in both.
  Toolkit.beepFrequency = 0;
  Toolkit.event = nullptr;
  EXPECT_EQ(ToolkitInit(2), nullptr);
  EXPECT_EQ(Toolkit.beepFrequency, 0);
  EXPECT_EQ(Toolkit.event, nullptr);
  EXPECT_EQ(ToolkitInit(0), &Toolkit);
  EXPECT_EQ(Toolkit.event, EventCurrent());
  EXPECT_EQ(Toolkit.beepFrequency, 780);
  EXPECT_EQ(Toolkit.beepDuration, 1);
  EXPECT_EQ(EventCurrent()->doubleClickInterval, 10);
  EXPECT_NE(EventCurrent()->mousePresent, 0);
  EXPECT_EQ(Toolkit.buttonColour, Palette::BoolGadget);
  EXPECT_EQ(Toolkit.windowTextColour, Palette::WindowText);
}

TEST(PaletteStartup, AFirstStartWithoutAProfileDrawsWithStandard) {
  TestBlock block;
  MemoryConsole console(25, false);
  uint8_t text = 0, menu = 0;
  // Read at this point of the scripted input, while the editor still runs; Alt+F4 ends it next,
  // and the screen may be gone afterwards.
  console.Then([&] {
    text = ScreenAttribute(Palette::Text);
    menu = ScreenAttribute(Palette::Menu);
  });
  console.Key(KEY_ALT_F4);
  ToolkitSettings saved = Toolkit;
  std::string arg = block.Argument();
  char program[] = "pw.ovl";
  char* argv[] = {program, arg.data(), nullptr};
  testing::internal::CaptureStdout();
  EditorRun(2, argv, &console);
  testing::internal::GetCapturedStdout();
  // EditorRun works on the global Toolkit and palette. The palette pointer is dropped before the
  // variables it may point into are cleared.
  Toolkit = saved;
  ScreenSetPalette(nullptr);
  VarClear();
  EXPECT_EQ(text, 0x70);
  EXPECT_EQ(menu, 0x30);
}

}  // namespace
