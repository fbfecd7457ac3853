// The values the option dialogs store, expanded through the shipped pw.map:
// what a user ticks and types becomes the TeX Live programs' switches.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "config/command_defaults.h"
#include "config/expand_template.h"
#include "config/profile_links.h"
#include "core/console/bios_keys.h"
#include "core/varstore.h"
#include "options/pages_dialog.h"
#include "options/print_dialogs.h"
#include "options/tex_options.h"
#include "storage/temp_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_screen.h"

namespace {

// Each test queues keys, runs a dialog that writes its values to the variable store, then expands
// a command template from the same store. The expansion is compared as a whole line, so a wrong
// order or an extra blank fails as well.
class DialogsToCommandLinesTest : public ::testing::Test {
 protected:
  // The map file and the temporary directory are process-wide settings, which is why TearDown has
  // to put other values back before dir is removed.
  void SetUp() override {
    SetMapFilePath(PW_HOME_DIR "/pw.map");
    SetTempDirectory(dir.path().c_str());
  }
  void TearDown() override {
    SetMapFilePath("pw.map");
    SetTempDirectory("");
    ProfileClearEnvironmentNames();
  }
  // Returns "FAIL" when the expansion reports failure, so that a test can compare failure like any
  // other text.
  std::string Expand(int templateId) {
    char out[kCommandLineSize];
    if (!ExpandTemplate(out, CommandTemplate(templateId), "/doc/paper.tex")) return "FAIL";
    return out;
  }

  TempDir dir;
  UiScreen ui;
};

TEST_F(DialogsToCommandLinesTest, TexOptions) {
  // Nonstop mode and plain TeX.
  ui.console.Key(BiosAltKey('n')).Key(BiosAltKey('p')).Key(KEY_RETURN);
  TexOptionsDialog();
  EXPECT_EQ(Expand(kVarTexCommand), "latex -fmt=etex -interaction=nonstopmode -synctex=1  /doc/paper.tex");
  // INITEX and 8-bit input, back to LaTeX, nonstop off.
  ui.console.Key(BiosAltKey('x')).Key(BiosAltKey('i')).Key(BiosAltKey('l')).Key(BiosAltKey('n'));
  ui.console.Key(KEY_RETURN);
  TexOptionsDialog();
  EXPECT_EQ(Expand(kVarTexCommand), "latex -ini -8bit -synctex=1  /doc/paper.tex");
}

// The dialog accepts the text as typed; the missing parenthesis is noticed when the template is
// expanded.
TEST_F(DialogsToCommandLinesTest, AnUnbalancedTemplateIsStoredButNeverRuns) {
  ui.console.Keys("latex %(tex %b").Key(KEY_RETURN);
  TexOptionsDialog();
  std::string said;
  // The message waits for a key that was not queued. The handler runs once the input is used up,
  // copies the 25 rows while the message still shows, and then supplies the Return that closes it.
  ui.console.OnExhausted([&] {
    for (int y = 0; y < 25; ++y) said += ui.Text(y, 0, 80) + "\n";
    ui.console.Key(KEY_RETURN);
    return true;
  });
  EXPECT_EQ(Expand(kVarTexCommand), "FAIL");
  EXPECT_NE(said.find("Missing ')'"), std::string::npos) << said;
}

TEST_F(DialogsToCommandLinesTest, PagesAndPostscript) {
  // Pages 3 to 5, odd ones, backwards.
  ui.console.Key(BiosAltKey('g')).Keys("3").Key(BiosAltKey('d')).Keys("5");
  ui.console.Key(BiosAltKey('o')).Key(BiosAltKey('b')).Key(KEY_RETURN);
  ASSERT_EQ(PagesDialog(), PagesEnd::OK);
  // PostScript into a file, two copies of each page, manual feed.
  ui.console.Keys("paper.ps").Key(BiosAltKey('r')).Keys("2").Key(BiosAltKey('m'));
  ui.console.Key(KEY_RETURN);
  ASSERT_EQ(PostscriptDialog(), PrintEnd::RUN);
  // The page range 3 to 5 becomes -p 3 -l 5 here and -f3 -t5 for dvilj4 below, from the same
  // stored pages.
  EXPECT_EQ(Expand(kVarPostscriptCommand),
            "dvips -o paper.ps -c 2 -p 3 -l 5 -A -r -m  /doc/paper.dvi ");
  // Print to the printer, high quality, Kyocera.
  ui.console.Keys(" ").Key(BiosAltKey('q')).Key(KEY_RETURN);
  ASSERT_EQ(PrintDialog(), PrintEnd::RUN);
  ui.console.Key(BiosAltKey('k')).Key(KEY_RETURN);
  PrintOptionsDialog();
  // Nothing was typed into Repeat in the Print dialog; -c2 comes from the 2 entered in the
  // PostScript dialog, as both share that value. The blank output ends as a pipe to lp.
  EXPECT_EQ(Expand(kVarPrintCommand),
            "dvilj4 -e- -c2 -f3 -t5 -D1 -r -R600 -VK  /doc/paper.dvi | lp");
  // The environment belongs to the whole process, so a PKFONTS value left in it would reach later
  // tests.
  unsetenv("PKFONTS");
}

TEST_F(DialogsToCommandLinesTest, PreviewOptions) {
  ui.console.Key(BiosAltKey('p')).Keys("1").Key(BiosAltKey('u')).Keys("in");
  ui.console.Key(BiosAltKey('s')).Keys("2").Key(BiosAltKey('w')).Key(KEY_RETURN);
  PreviewOptionsDialog();
  EXPECT_EQ(Expand(kVarPreviewCommand),
            PW_HOME_DIR "/pw-view /doc/paper.dvi 1 1  -xoffset 1in -s 2 -rv -- -q ");
}

}  // namespace
