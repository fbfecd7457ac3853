// The pw.map shipped beside pw.ovl: with chosen option values the default
// templates expand to the TeX Live command lines that carry them, and the
// programs accept those lines.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "config/command_defaults.h"
#include "config/expand_template.h"
#include "config/profile_links.h"
#include "core/varstore.h"
#include "storage/temp_files.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_screen.h"

namespace {

constexpr uint32_t Bit(int n) {
  return 1u << n;
}

class ShippedMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMapFilePath(PW_HOME_DIR "/pw.map");
    SetTempDirectory(dir.path().c_str());
    // No message box may open: one would fail the test here.
    ui.console.OnExhausted([this] {
      ADD_FAILURE() << "a message: " << ui.console.Text(11) << "|" << ui.console.Text(12);
      ui.console.Key(KEY_ESC);
      return true;
    });
  }
  void TearDown() override {
    SetTemplateCursor(1, 1);
    SetMapFilePath("pw.map");
    SetTempDirectory("");
    ProfileClearEnvironmentNames();
  }
  std::string Expand(int templateId, const char* file = "/doc/paper.tex") {
    char out[kCommandLineSize];
    if (!ExpandTemplate(out, CommandTemplate(templateId), file)) return "FAIL";
    return out;
  }

  TempDir dir;
  UiScreen ui;
};

TEST_F(ShippedMapTest, DefaultsGiveThePlainCommands) {
  EXPECT_EQ(Expand(kVarTexCommand), "latex -synctex=1  /doc/paper.tex");
  // The place: the cursor's line and column, in the file being edited.
  SetTemplateCursor(12, 3);
  EXPECT_EQ(Expand(kVarPreviewCommand), PW_HOME_DIR "/pw-view /doc/paper.dvi 12 3  -- -q ");
  EXPECT_EQ(Expand(kVarPrintCommand), "dvilj4 -e-  /doc/paper.dvi | lp");
  EXPECT_EQ(Expand(kVarPostscriptCommand), "dvips -o -  /doc/paper.dvi | lp");
  // The same templates for PDF output: the PDF, lp and pdftops.
  VarSetLong(kVarTexSwitches, Bit(12));
  EXPECT_EQ(Expand(kVarPreviewCommand), PW_HOME_DIR "/pw-view /doc/paper.pdf 12 3  -- -q ");
  EXPECT_EQ(Expand(kVarPrintCommand), "lp  /doc/paper.pdf ");
  EXPECT_EQ(Expand(kVarPostscriptCommand), "pdftops  /doc/paper.pdf - | lp");
  VarSetString(kVarPageTexts + 10, "2");
  VarSetString(kVarPageTexts + 11, "3");
  VarSetString(kVarPrintOutput, "office");
  VarSetString(kVarPrintRepeat, "2");
  VarSetString(kVarPostscriptOutput, "out.ps");
  EXPECT_EQ(Expand(kVarPrintCommand), "lp -d office -n 2 -P 2-3  /doc/paper.pdf ");
  EXPECT_EQ(Expand(kVarPostscriptCommand), "pdftops -f 2 -l 3  /doc/paper.pdf out.ps");
  // Profiles of DVI days keep their templates, which still expand.
  VarSetLong(kVarTexSwitches, 0);
  char out[kCommandLineSize];
  ASSERT_TRUE(ExpandTemplate(out, "dvips %(postscript) %p%b.dvi %(pslp)", "/doc/paper.tex"));
  EXPECT_STREQ(out, "dvips -o out.ps -c 2 -p 2 -l 3  /doc/paper.dvi ");
  for (int id : {kVarPageTexts + 10, kVarPageTexts + 11, kVarPrintOutput, kVarPrintRepeat,
                 kVarPostscriptOutput})
    VarSet(id, nullptr, 0);
  // TeX writes its log unwrapped.
  EXPECT_STREQ(getenv("max_print_line"), "32000");
  EXPECT_STREQ(getenv("error_line"), "254");
  EXPECT_STREQ(getenv("half_error_line"), "238");
}

TEST_F(ShippedMapTest, BuildRunsLatexmkWithTheTexOptions) {
  struct Case {
    uint32_t switches;
    const char* command;
  } cases[] = {
      {0, "latexmk -dvi -synctex=1 -file-line-error  /doc/paper.tex"},
      {Bit(12) | Bit(7),
       "latexmk -pdf -synctex=1 -file-line-error -interaction=nonstopmode  /doc/paper.tex"},
      {Bit(12) | Bit(10),
       "latexmk -pdf -synctex=1 -file-line-error -latex='latex -fmt=etex %O %S' "
       "-pdflatex='pdflatex -fmt=etex %O %S'  /doc/paper.tex"},
  };
  for (const Case& c : cases) {
    VarSetLong(kVarTexSwitches, c.switches);
    char out[kCommandLineSize];
    ASSERT_TRUE(ExpandTemplate(out, kDefaultBuildCommand, "/doc/paper.tex"));
    EXPECT_STREQ(out, c.command);
  }
  // PDF output: latex writes PDF.
  VarSetLong(kVarTexSwitches, Bit(12));
  EXPECT_EQ(Expand(kVarTexCommand), "latex -output-format=pdf -synctex=1  /doc/paper.tex");
}

TEST_F(ShippedMapTest, ChosenOptionsBecomeTheProgramsSwitches) {
  // TeX: plain TeX, INITEX, batch and nonstop mode, 8-bit input.
  VarSetLong(kVarTexSwitches, Bit(10) | Bit(6) | Bit(3) | Bit(7) | Bit(1) | Bit(4));
  EXPECT_EQ(Expand(kVarTexCommand),
            "latex -fmt=etex -ini -interaction=batchmode -interaction=nonstopmode -8bit "
            "-synctex=1  /doc/paper.tex");

  // Pages 3 to 5, odd ones, backwards, landscape, margins.
  VarSetString(kVarPageTexts + 10, "3");
  VarSetString(kVarPageTexts + 11, "5");
  VarSetLong(kVarPageSwitches, Bit(0) | Bit(3) | Bit(4));
  VarSetString(kVarPageTexts + 6, "landscape");
  VarSetString(kVarPageTexts + 2, "10");
  VarSetString(kVarPageTexts + 4, "1in");
  VarSetString(kVarPrintAdditional, "-q");
  VarSetString(kVarPrintRepeat, "2");
  VarSetString(kVarPrintPostRepeat, "3");
  VarSetString(kVarDriverPaths, "/fonts");
  // Print: to a file, high quality, Kyocera, no printer reset, XON/XOFF
  // (which has no counterpart).
  VarSetString(kVarPrintOutput, "out.lj");
  VarSetLong(kVarPrintSwitches, Bit(1) | Bit(5) | Bit(3) | Bit(0) | Bit(6));
  EXPECT_EQ(Expand(kVarPrintCommand),
            "dvilj4 -eout.lj -c2 -f3 -t5 -D1 -r -l -x10 -y1in -R600 -VK -g -q  /doc/paper.dvi ");
  EXPECT_STREQ(getenv("PKFONTS"), "/fonts:");

  VarSetString(kVarPostscriptOutput, "paper.ps");
  VarSetWord(kVarDriverNumbers + 2, 600);
  VarSetWord(kVarDriverNumbers + 1, 1200);
  VarSetString(kVarPageTexts, "29.7cm");
  VarSetString(kVarPageTexts + 1, "21cm");
  EXPECT_EQ(Expand(kVarPostscriptCommand),
            "dvips -o paper.ps -c 2 -C 3 -p 3 -l 5 -A -r -t landscape -T 21cm,29.7cm -O 10,1in "
            "-D 600 -x 1200 -m -q  /doc/paper.dvi ");
  VarSetString(kVarPageTexts + 2, "");
  EXPECT_NE(Expand(kVarPostscriptCommand).find(" -O 0,1in "), std::string::npos);
  // dvips reads "-T 21cm," as a page 10 inches high: one side alone passes no size.
  VarSetString(kVarPageTexts, "");
  EXPECT_EQ(Expand(kVarPostscriptCommand).find(" -T "), std::string::npos);
  VarSetString(kVarPageTexts, "29.7cm");
  VarSetString(kVarPageTexts + 1, "");
  EXPECT_EQ(Expand(kVarPostscriptCommand).find(" -T "), std::string::npos);

  // PreView: offsets in inches, shrink 2, reversed, ruler, from page 3.
  VarSetString(kVarPreviewTexts, "1");
  VarSetString(kVarPreviewAdapter + 2, "in");
  VarSetString(kVarPreviewAdapter + 3, "2");
  VarSetLong(kVarPreviewSwitches, Bit(0) | Bit(1) | Bit(2));
  VarSetString(kVarPreviewAdditional, "-keep");
  EXPECT_EQ(Expand(kVarPreviewCommand), PW_HOME_DIR
            "/pw-view /doc/paper.dvi 1 1  -xoffset 1in -s 2 -rv -mousemode 2 +3 -keep "
            "-- -q -p3:5 ");
  VarSetString(kVarPageTexts + 10, "");
  EXPECT_NE(Expand(kVarPreviewCommand).find("-- -q -p1:5 "), std::string::npos);
  unsetenv("PKFONTS");
}

std::string RunShell(const std::string& command) {
  std::string output;
  FILE* child = popen((command + " 2>&1").c_str(), "r");
  if (!child) return "popen failed";
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, child)) output += buffer;
  int status = pclose(child);
  return status == 0 ? "" : "status " + std::to_string(status) + ":\n" + output;
}

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && info.st_size > 0;
}

TEST_F(ShippedMapTest, LatexAndDvipsAcceptTheLines) {
  // A context line longer than TeX's default 79 columns: unwrapped in the
  // log only when the map's settings reached TeX.
  std::string longLine(150, 'w');
  dir.Write("my doc.tex", "\\documentclass{article}\n\\begin{document}\nHello.\n\\typeout{" +
                              longLine + "}\n\\newpage Two.\n\\end{document}\n");
  ScopedCwd cwd(dir.path());
  ASSERT_TRUE(cwd.changed());
  std::string file = dir.File("my doc.tex");
  VarSetLong(kVarTexSwitches, Bit(7));
  std::string tex = Expand(kVarTexCommand, file.c_str());
  EXPECT_EQ(RunShell(tex), "");
  EXPECT_TRUE(Exists(dir.File("my doc.dvi")));
  EXPECT_NE(dir.Read("my doc.log").find(longLine), std::string::npos);

  VarSetString(kVarPostscriptOutput, "out.ps");
  VarSetString(kVarPageTexts + 10, "2");
  VarSetLong(kVarPageSwitches, Bit(3));
  VarSetString(kVarPageTexts + 6, "landscape");
  VarSetString(kVarPrintRepeat, "2");
  EXPECT_EQ(RunShell(Expand(kVarPostscriptCommand, file.c_str())), "");
  ASSERT_TRUE(Exists(dir.File("out.ps")));
  std::string ps = dir.Read("out.ps");
  EXPECT_NE(ps.find("%%Pages: 1"), std::string::npos);
}

}  // namespace
