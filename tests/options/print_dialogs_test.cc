// The Print and PostScript dialogs, their Options dialogs and the PreView
// Options: what each shows, stores and asks for, and how each ends.
#include "options/print_dialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/console/bios_keys.h"
#include "core/varstore.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_screen.h"

namespace {

// The Print and PostScript windows, 52 x 15, centred on 80 x 25.
constexpr int kX = 14, kY = 5;

// A dialog returns only when it ends, so its keys and clicks are queued first. Checks passed to
// Then run between them, while the window is still on the screen.
class PrintDialogsTest : public ::testing::Test {
 protected:
  bool Shows(const std::string& text) const {
    for (int y = 0; y < ui.console.Rows(); ++y) {
      if (ui.Text(y, 0, 80).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // OK stores the fields and ends with STORED; Print stores them too but ends with RUN or
  // RUN_STAND_ALONE, which leaves the printing to the caller.
  void ClickOk() { ui.console.Click(kX + 19, kY + 12); }
  void ClickCancel() { ui.console.Click(kX + 32, kY + 12); }
  void ClickPrint() { ui.console.Click(kX + 4, kY + 12); }

  UiScreen ui;
};

TEST_F(PrintDialogsTest, OkStoresTheFieldsAsShownAndPrintsNothing) {
  VarSetString(kVarPrintOutput, "out.lj");
  VarSetString(kVarPrintRepeat, "2");
  VarSetString(kVarPrintPostRepeat, "3");
  VarSetString(kVarPrintStandAlone, "/tmp/other.dvi");
  VarSetString(kVarPrintAdditional, "-q");
  VarSetLong(kVarPrintSwitches, 0xFFFF0000u | PRINT_HIGH_QUALITY);
  ui.console.Then([&] {
    EXPECT_TRUE(Shows("Print"));
    EXPECT_EQ(ui.Text(kY + 2, kX + 2, 13), "Output:out.lj");
    EXPECT_EQ(ui.Text(kY + 2, kX + 32, 7), "Repeat2");
    EXPECT_EQ(ui.Text(kY + 3, kX + 27, 12), "Post Repeat3");
    EXPECT_EQ(ui.Text(kY + 4, kX + 33, 16), "[X] High Quality");
    EXPECT_EQ(ui.Text(kY + 7, kX + 6, 14), "/tmp/other.dvi");
    EXPECT_EQ(ui.Text(kY + 9, kX + 2, 19), "Additional Options:");
    EXPECT_EQ(ui.Text(kY + 12, kX + 4, 5), "Print");
  });
  ClickOk();
  EXPECT_EQ(PrintDialog(), PrintEnd::STORED);
  EXPECT_STREQ(VarGetString(kVarPrintOutput), "out.lj");
  EXPECT_STREQ(VarGetString(kVarPrintRepeat), "2");
  EXPECT_STREQ(VarGetString(kVarPrintPostRepeat), "3");
  EXPECT_STREQ(VarGetString(kVarPrintStandAlone), "/tmp/other.dvi");
  EXPECT_STREQ(VarGetString(kVarPrintAdditional), "-q");
  EXPECT_EQ(VarGetLong(kVarPrintSwitches), 0xFFFF0000u | PRINT_HIGH_QUALITY);
}

TEST_F(PrintDialogsTest, TheEndingsOfPrintAndPostscript) {
  struct Case {
    PrintEnd (*dialog)();
    int outputId;
  } dialogs[] = {{PrintDialog, kVarPrintOutput}, {PostscriptDialog, kVarPostscriptOutput}};
  for (const Case& d : dialogs) {
    // A blank output is the printer, "prn"; Return in a field is "Print".
    ui.console.Keys("   ").Key(KEY_RETURN);
    EXPECT_EQ(d.dialog(), PrintEnd::RUN);
    EXPECT_STREQ(VarGetString(d.outputId), "prn");
    ClickPrint();
    EXPECT_EQ(d.dialog(), PrintEnd::RUN);
    ui.console.Key(BiosAltKey('f')).Key(KEY_RETURN);
    EXPECT_EQ(d.dialog(), PrintEnd::RUN_STAND_ALONE);
    ui.console.Key(BiosAltKey('f'));  // unticked again
    ClickPrint();
    EXPECT_EQ(d.dialog(), PrintEnd::RUN);

    // Cancel and Esc store nothing after edits.
    for (bool esc : {true, false}) {
      ui.console.Keys("file.ps").Key(BiosAltKey('r')).Keys("9").Key(BiosAltKey('a')).Keys("-x");
      ui.console.Key(BiosAltKey(d.dialog == PrintDialog ? 'q' : 'm'));
      if (esc) {
        ui.console.Key(KEY_ESC);
      } else {
        ClickCancel();
      }
      EXPECT_EQ(d.dialog(), PrintEnd::CANCEL);
      EXPECT_STREQ(VarGetString(d.outputId), "prn");
      EXPECT_EQ(VarLength(kVarPrintRepeat), 0u);
      EXPECT_EQ(VarLength(kVarPrintAdditional), 0u);
      EXPECT_EQ(VarGetLong(kVarPrintSwitches), 0u);
    }
  }
}

TEST_F(PrintDialogsTest, EachDialogChangesOnlyItsOwnSwitches) {
  VarSetLong(kVarPrintSwitches, PRINT_MANUAL_FEED | PRINT_KYOCERA);
  // Print: High Quality (bit 1) only.
  ui.console.Key(BiosAltKey('q'));
  ClickOk();
  PrintDialog();
  EXPECT_EQ(VarGetLong(kVarPrintSwitches), PRINT_MANUAL_FEED | PRINT_KYOCERA | PRINT_HIGH_QUALITY);
  // PostScript: Manual Feed (bit 6) only.
  ui.console.Key(BiosAltKey('m'));
  ClickOk();
  PostscriptDialog();
  EXPECT_EQ(VarGetLong(kVarPrintSwitches), PRINT_KYOCERA | PRINT_HIGH_QUALITY);
  // Print Options: bits 0-5, Manual Feed kept.
  VarSetLong(kVarPrintSwitches, PRINT_MANUAL_FEED | 0x80000000u);
  ui.console.Key(BiosAltKey('x')).Key(BiosAltKey('i')).Key(BiosAltKey('j')).Key(KEY_RETURN);
  PrintOptionsDialog();
  EXPECT_EQ(VarGetLong(kVarPrintSwitches),
            PRINT_MANUAL_FEED | 0x80000000u | PRINT_XON_XOFF | PRINT_NO_INIT | PRINT_JOB_OFFSET);
}

TEST_F(PrintDialogsTest, KyoceraAndDescjetExcludeEachOther) {
  // Print Options: 50 x 13 at (15, 6); the marks of Kyocera and Descjet.
  auto marks = [&] { return ui.Text(6 + 5, 15 + 7, 1) + ui.Text(6 + 6, 15 + 7, 1); };
  ui.console.Key(BiosAltKey('k')).Then([&] { EXPECT_EQ(marks(), "X "); });
  ui.console.Key(BiosAltKey('d')).Then([&] { EXPECT_EQ(marks(), " X"); });
  ui.console.Key(KEY_RETURN);
  PrintOptionsDialog();
  EXPECT_EQ(VarGetLong(kVarPrintSwitches), PRINT_DESCJET);
  ui.console.Key(BiosAltKey('k')).Key(KEY_RETURN);
  PrintOptionsDialog();
  EXPECT_EQ(VarGetLong(kVarPrintSwitches), PRINT_KYOCERA);
  // Both may be clear.
  ui.console.Key(BiosAltKey('k')).Key(KEY_RETURN);
  PrintOptionsDialog();
  EXPECT_EQ(VarGetLong(kVarPrintSwitches), 0u);
}

TEST_F(PrintDialogsTest, PrintAndPostscriptShareTheAdditionalOptions) {
  ui.console.Key(BiosAltKey('a')).Keys("-p 2").Key(KEY_RETURN);
  PrintDialog();
  ui.console.Then([&] { EXPECT_EQ(ui.Text(kY + 10, kX + 2, 6), "-p 2  "); });
  ui.console.Key(BiosAltKey('a')).Key(KEY_END).Keys(" -q");
  ClickOk();
  PostscriptDialog();
  EXPECT_STREQ(VarGetString(kVarPrintAdditional), "-p 2 -q");
}

TEST_F(PrintDialogsTest, PagesOpensThePagesDialogAndTheDialogGoesOn) {
  ui.console.Key(BiosAltKey('g')).Then([&] { EXPECT_TRUE(Shows("Selection")); });
  ui.console.Keys("29.7").Key(KEY_RETURN).Then([&] { EXPECT_FALSE(Shows("Selection")); });
  ClickOk();
  EXPECT_EQ(PrintDialog(), PrintEnd::STORED);
  EXPECT_STREQ(VarGetString(kVarPageTexts), "29.7");
}

TEST_F(PrintDialogsTest, TheCommandTemplatesAndTheirDefaults) {
  struct Case {
    void (*dialog)();
    int id;
    const char* fallback;
  } cases[] = {{PrintOptionsDialog, kVarPrintCommand, "%(printprogram) %p%b.%(out) %(printend)"},
               {PostscriptOptionsDialog, kVarPostscriptCommand,
                "%(psprogram) %p%b.%(out) %(psend)"}};
  for (const Case& c : cases) {
    ui.console.Then([&] { EXPECT_TRUE(Shows(c.fallback)); }).Key(KEY_RETURN);
    c.dialog();
    EXPECT_STREQ(VarGetString(c.id), c.fallback);
    ui.console.Keys("  dvips -Pfoo %p%b.dvi").Key(KEY_RETURN);
    c.dialog();
    EXPECT_STREQ(VarGetString(c.id), "dvips -Pfoo %p%b.dvi");
    ui.console.Keys(" ").Key(KEY_RETURN);
    c.dialog();
    EXPECT_STREQ(VarGetString(c.id), c.fallback);
    ui.console.Keys("x").Key(KEY_ESC);
    c.dialog();
    EXPECT_STREQ(VarGetString(c.id), c.fallback);
  }
}

TEST_F(PrintDialogsTest, FFourInTheStandAloneFieldChoosesTheFile) {
  TempDir dir;
  dir.Write("other.dvi", "x");
  dir.Write("third.dvi", "x");
  ScopedCwd here(dir.path());
  VarSetString(kVarPrintStandAlone, dir.File("other.dvi").c_str());
  // The requester starts from the field's text; Return takes the name.
  ui.console.Key(BiosAltKey('f')).Key(KEY_TAB).Key(KEY_F4).Then([&] {
    EXPECT_TRUE(Shows("Print Stand Alone File"));
  });
  ui.console.Key(KEY_RETURN);
  ClickPrint();
  EXPECT_EQ(PrintDialog(), PrintEnd::RUN_STAND_ALONE);
  EXPECT_EQ(VarGetString(kVarPrintStandAlone), dir.File("other.dvi"));
  // Another name typed in the requester replaces the field's text;
  // cancelling the requester keeps it.
  ui.console.Key(BiosAltKey('f')).Key(KEY_TAB).Key(KEY_F4).Keys("third.dvi").Key(KEY_RETURN);
  ui.console.Key(KEY_F4).Key(KEY_ESC);
  ClickOk();
  EXPECT_EQ(PrintDialog(), PrintEnd::STORED);
  EXPECT_EQ(VarGetString(kVarPrintStandAlone), dir.File("third.dvi"));
}

TEST_F(PrintDialogsTest, PrintForgetsTheLastResponseFile) {
  TempDir dir;
  dir.Write("pw0428a0.tmp", "old");
  VarSetString(kVarThisFile, dir.File("pw0428a0.tmp").c_str());
  ClickOk();
  PrintDialog();
  EXPECT_EQ(VarLength(kVarThisFile), 0u);
  FILE* f = std::fopen(dir.File("pw0428a0.tmp").c_str(), "r");
  EXPECT_EQ(f, nullptr);
  if (f) std::fclose(f);
}

// PreView Options: 65 x 19 at (7, 3).
constexpr int kPx = 7, kPy = 3;

TEST_F(PrintDialogsTest, PreviewOptionsStoreEveryField) {
  const int ids[] = {191, 192, 193, 194, 198, 199, 197};
  for (int id : ids) VarSetString(id, std::to_string(id).c_str());
  VarSetString(kVarPreviewAdditional, "-keep");
  VarSetString(kVarPreviewAdapter, "3");
  VarSetLong(kVarPreviewSwitches, 0xFF);
  ui.console.Then([&] {
    EXPECT_EQ(ui.Text(kPy + 4, kPx + 1, 28), "Video Adapter:\xB3 VGA 640x480 ");
    EXPECT_EQ(ui.Text(kPy + 4, kPx + 53, 3), "3  ");
    EXPECT_EQ(ui.Text(kPy + 6, kPx + 30, 30), "Home Position x:191      y:192");
    EXPECT_EQ(ui.Text(kPy + 9, kPx + 30, 19), "Unit of Measure:197");
    EXPECT_EQ(ui.Text(kPy + 7, kPx + 6, 18), "[X] White on Black");
    EXPECT_TRUE(Shows("Command Line:%hpw-view %p%b.%(out) %l %c"));
  });
  ui.console.Key(KEY_RETURN);
  PreviewOptionsDialog();
  for (int id : ids) EXPECT_EQ(VarGetString(id), std::to_string(id));
  EXPECT_STREQ(VarGetString(kVarPreviewAdditional), "-keep");
  EXPECT_STREQ(VarGetString(kVarPreviewAdapter), "3");
  EXPECT_EQ(VarGetLong(kVarPreviewSwitches), 7u);  // bits 0-2 only
  EXPECT_STREQ(VarGetString(kVarPreviewCommand),
               "%hpw-view %p%b.%(out) %l %c %i %(preview)-- %(ttyview)");
}

TEST_F(PrintDialogsTest, TheAdapterListAndItsTextField) {
  struct Case {
    const char* stored;
    const char* shown;
    const char* confirmed;
  } cases[] = {
      {"25", "", "25"},         // no entry: the text stays
      {"", "Default", "0"},     // empty is entry 0
      {"VGA", "Default", "0"},  // not a number: entry 0
      {"19", "Customize", "19"},
  };
  for (const Case& c : cases) {
    VarSetString(kVarPreviewAdapter, c.stored);
    ui.console.Then([&] {
      std::string shown = c.shown;
      EXPECT_EQ(ui.Text(kPy + 4, kPx + 17, static_cast<int>(shown.size()) + 1), shown + " ")
          << c.stored;
    });
    ui.console.Key(KEY_RETURN);
    PreviewOptionsDialog();
    EXPECT_STREQ(VarGetString(kVarPreviewAdapter), c.confirmed) << c.stored;
  }
  // Down in the list chooses the next adapter; its index is stored.
  VarSetString(kVarPreviewAdapter, "4");
  ui.console.Key(BiosAltKey('v')).Key(KEY_DOWN).Key(KEY_RETURN);
  PreviewOptionsDialog();
  EXPECT_STREQ(VarGetString(kVarPreviewAdapter), "5");
  // Cancel keeps everything.
  ui.console.Key(BiosAltKey('v')).Key(KEY_DOWN).Key(BiosAltKey('w')).Key(KEY_ESC);
  PreviewOptionsDialog();
  EXPECT_STREQ(VarGetString(kVarPreviewAdapter), "5");
  EXPECT_EQ(VarGetLong(kVarPreviewSwitches), 0u);
}

}  // namespace
