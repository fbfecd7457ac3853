// The TeX Options dialog on the memory console: what it shows from the
// store, what confirming, cancelling and the bad input store.
#include "options/tex_options.h"
#include "ui/toolkit.h"

#include <gtest/gtest.h>

#include <string>

#include "core/console/bios_keys.h"
#include "core/heap.h"
#include "core/varstore.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "tests/support/ui_screen.h"

namespace {

// The window, 52 x 23, centred on 80 x 25.
constexpr int kX = 14, kY = 1;

class TexOptionsTest : public ::testing::Test {
 protected:
  // The mark of a check box or radio button at window position (x, y).
  char Mark(int x, int y) const { return static_cast<char>(ui.Char(kX + x + 1, kY + y)); }
  std::string Row(int y, int x, int width) const { return ui.Text(kY + y, kX + x, width); }

  UiScreen ui;
};

int shownTopic = -1;

TEST_F(TexOptionsTest, ShowsTheStoreAndRewritesOnlyTheBitsItKnows) {
  VarSetLong(kVarTexSwitches, 0xFFFFFFFFu);
  VarSetString(kVarTexDefaultDrive, "/");
  VarSetString(kVarTexCommand, "latex -recorder %(tex) %/%b.%e");
  ui.console.Then([&] {
    EXPECT_NE(Row(0, 0, 52).find("TeX Options"), std::string::npos);
    EXPECT_EQ(Row(2, 2, 13), "Command Name:");
    EXPECT_EQ(Row(3, 2, 30), "latex -recorder %(tex) %/%b.%e");
    EXPECT_NE(Row(5, 2, 45).find("Preload Format"), std::string::npos);
    EXPECT_NE(Row(10, 2, 26).find("INITEX"), std::string::npos);
    // Both format bits: plain TeX (german) alone is chosen.
    EXPECT_EQ(Mark(3, 7), '\x07');
    EXPECT_EQ(Mark(3, 6), ' ');
    EXPECT_EQ(Mark(27, 6), ' ');
    EXPECT_EQ(Mark(27, 7), ' ');
    for (int y = 11; y <= 14; ++y) EXPECT_EQ(Mark(3, y), 'X') << y;
    for (int y = 10; y <= 16; ++y) EXPECT_EQ(Mark(30, y), 'X') << y;
    EXPECT_EQ(Row(16, 34, 10), "PDF Output");
    EXPECT_EQ(Row(17, 4, 15), "Default Drive:\xB3");
    EXPECT_EQ(Row(17, 20, 4), "/   ");
  });
  ui.console.Key(KEY_RETURN);  // in the command field: confirms
  TexOptionsDialog();
  EXPECT_EQ(VarGetLong(kVarTexSwitches), 0x1FFFu);
  EXPECT_EQ(VarLength(kVarTexSwitches), 4u);
  EXPECT_STREQ(VarGetString(kVarTexDefaultDrive), "/");
  EXPECT_STREQ(VarGetString(kVarTexCommand), "latex -recorder %(tex) %/%b.%e");
}

TEST_F(TexOptionsTest, EachBoxAndFormatHasItsBit) {
  struct Case {
    char hot;
    uint32_t bits;
  } cases[] = {
      {'7', TEX_CLEAR7},
      {'i', TEX_8BIT_IN},
      {'o', TEX_8BIT_OUT},
      {'b', TEX_BATCH_MODE},
      {'m', TEX_NO_EMS},
      {'e', TEX_ERROR_STOP_MODE},
      {'x', TEX_INITEX},
      {'n', TEX_NONSTOP_MODE},
      {'s', TEX_SCROLL_MODE},
      {'p', TEX_PLAIN},
      {'g', TEX_GERMAN},
      {'a', TEX_PLAIN | TEX_GERMAN},
      {'l', 0},
  };
  for (const Case& c : cases) {
    VarSetLong(kVarTexSwitches, 0);
    // Alt with the hot letter ticks or chooses; Return on it confirms.
    ui.console.Key(BiosAltKey(c.hot)).Key(KEY_RETURN);
    TexOptionsDialog();
    EXPECT_EQ(VarGetLong(kVarTexSwitches), c.bits) << c.hot;
  }
  // Enable Control Chars shares its letter with the command: a click.
  VarSetLong(kVarTexSwitches, 0);
  ui.console.Click(kX + 4, kY + 14).Key(KEY_RETURN);
  TexOptionsDialog();
  EXPECT_EQ(VarGetLong(kVarTexSwitches), TEX_CONTROL_CHARS);
  EXPECT_STREQ(VarGetString(kVarTexCommand), "latex %(tex) %/%b.%e");
}

TEST_F(TexOptionsTest, CancelAndEscStoreNothingAfterEdits) {
  VarSetLong(kVarTexSwitches, TEX_BATCH_MODE);
  VarSetString(kVarTexCommand, "tex %(tex) %/%b.%e");
  for (bool esc : {true, false}) {
    ui.console.Keys("pdflatex x").Key(BiosAltKey('n')).Key(BiosAltKey('b')).Key(BiosAltKey('d'));
    ui.console.Key(KEY_DOWN);
    if (esc) {
      ui.console.Key(KEY_ESC);
    } else {
      ui.console.Click(kX + 31, kY + 20);  // Cancel
    }
    TexOptionsDialog();
    EXPECT_EQ(VarGetLong(kVarTexSwitches), TEX_BATCH_MODE);
    EXPECT_STREQ(VarGetString(kVarTexCommand), "tex %(tex) %/%b.%e");
    EXPECT_EQ(VarLength(kVarTexDefaultDrive), 0u);
  }
}

TEST_F(TexOptionsTest, TheCommandLosesLeadingBlanksAndABlankOneIsTheDefault) {
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"   ", "latex %(tex) %/%b.%e"},
      {"  pdflatex %(tex) %/%b.%e", "pdflatex %(tex) %/%b.%e"},
      // Stored as typed: the expansion reports what it cannot read.
      {"latex %(tex %b", "latex %(tex %b"},
  };
  for (const Case& c : cases) {
    ui.console.Key(BiosAltKey('c')).Keys(c.typed).Key(KEY_RETURN);
    TexOptionsDialog();
    EXPECT_STREQ(VarGetString(kVarTexCommand), c.stored) << c.typed;
  }
  // The field holds the 249 characters of a command line; each one more
  // is refused with a beep.
  ui.console.bells = 0;
  Toolkit.beepFrequency = 780;  // beeps sound
  ui.console.Key(BiosAltKey('c')).Keys(std::string(252, 'y')).Key(KEY_RETURN);
  TexOptionsDialog();
  EXPECT_EQ(std::string(VarGetString(kVarTexCommand)), std::string(249, 'y'));
  EXPECT_EQ(ui.console.bells, 3);
}

TEST_F(TexOptionsTest, ADriveThatIsNoLongerThereIsNoneAndIsCleared) {
  VarSetString(kVarTexDefaultDrive, "c");
  ui.console.Then([&] { EXPECT_EQ(Row(17, 20, 4), "none"); });
  ui.console.Key(KEY_RETURN);
  TexOptionsDialog();
  EXPECT_EQ(VarLength(kVarTexDefaultDrive), 0u);

  // Down in the drop-down chooses the root.
  ui.console.Key(BiosAltKey('d')).Key(KEY_DOWN).Key(KEY_RETURN);
  TexOptionsDialog();
  EXPECT_STREQ(VarGetString(kVarTexDefaultDrive), "/");
}

TEST_F(TexOptionsTest, HelpShowsTheTopicAndTheDialogGoesOn) {
  shownTopic = -1;
  ShowHelpInstall([](int topic) { shownTopic = topic; });
  ui.console.Key(BiosAltKey('h')).Then([&] { EXPECT_EQ(shownTopic, HELP_LATEXCMD); });
  ui.console.Key(BiosAltKey('n')).Key(KEY_RETURN);
  TexOptionsDialog();
  EXPECT_EQ(VarGetLong(kVarTexSwitches), TEX_NONSTOP_MODE);
}

TEST_F(TexOptionsTest, WithoutMemoryTheDialogDoesNotOpen) {
  MemSetFailureHook([] {});
  MemInjectFailure(0);
  TexOptionsDialog();  // nothing is scripted: a dialog that waited would abort
  EXPECT_EQ(VarLength(kVarTexSwitches), 0u);
}

}  // namespace
