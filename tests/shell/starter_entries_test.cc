// The starter Utilities entries run on a document whose name begins with
// '-': with the shipped map, latex, bibtex and makeindex take it as a file,
// never as an option.
#include "shell/starter_entries.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/expand_template.h"
#include "core/varstore.h"
#include "shell/menu_tree.h"
#include "shell/utilities_menu.h"
#include "storage/temp_files.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_screen.h"

namespace {

// SetUp empties the store and lets OfferStarterEntries fill it. Command then finds an entry by
// name and expands its template for a file, and Run hands the result to the shell, so the real
// tools judge the command line.
class StarterEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VarClear();
    SetMapFilePath(PW_HOME_DIR "/pw.map");
    SetTempDirectory(dir.path().c_str());
    // If something waits for a key, none is queued: the handler reports two rows of the screen as
    // a failure and supplies Esc, so the test goes on instead of hanging. It must be in place
    // before OfferStarterEntries runs.
    ui.console.OnExhausted([this] {
      ADD_FAILURE() << "a message: " << ui.console.Text(11) << "|" << ui.console.Text(12);
      ui.console.Key(KEY_ESC);
      return true;
    });
    OfferStarterEntries();
  }
  void TearDown() override {
    // The map path, the temporary directory and the store outlive the fixture, so they are reset
    // for the tests that follow.
    SetMapFilePath("pw.map");
    SetTempDirectory("");
    VarClear();
  }
  // The command line of the entry named name, for file.
  std::string Command(const char* name, const std::string& file) {
    for (int k = 0; k < kUserEntries; ++k) {
      int base = k * kUserEntryStride;
      // The name must match exactly, including the '&' that marks its menu letter.
      if (std::string(VarGetString(kVarUserEntryName + base)) != name) continue;
      char out[kCommandLineSize];
      if (!ExpandTemplate(out, VarGetString(kVarUserEntryTemplate + base), file.c_str()))
        return "FAIL";
      return out;
    }
    return "NONE";
  }
  // Input from /dev/null gives a tool that asks a question an end of file instead of the terminal.
  int Run(const std::string& command) {
    return std::system((command + " </dev/null >/dev/null 2>&1").c_str());
  }

  TempDir dir;
  UiScreen ui;
};

TEST_F(StarterEntriesTest, ANameBeginningWithADashReachesTheToolsAsAFile) {
  ASSERT_EQ(std::system("command -v bibtex makeindex >/dev/null 2>&1"), 0)
      << "./test.sh installs bibtex and makeindex";
  dir.Write("refs.bib", "@book{k, author={A. Author}, title={T}, year={2000}, publisher={P}}\n");
  dir.Write("-rf.tex",
            "\\documentclass{article}\\usepackage{makeidx}\\makeindex\n"
            "\\begin{document}Text\\index{word} \\cite{k}\n"
            "\\bibliographystyle{plain}\\bibliography{refs}\\printindex\\end{document}\n");
  ScopedCwd cwd(dir.path());
  // The relative names below, including those removed, must refer to the temporary directory.
  ASSERT_TRUE(cwd.changed());
  // The editor names its files in full; a stand-alone file may be relative.
  for (const std::string& file : {dir.File("-rf.tex"), std::string("-rf.tex")}) {
    SCOPED_TRACE(file);
    // Without these removals the second round could pass on the output of the first.
    std::remove("-rf.bbl");
    std::remove("-rf.ind");
    // This run writes the .aux and .idx files that bibtex and makeindex read below.
    ASSERT_EQ(Run("latex -interaction=nonstopmode ./-rf.tex"), 0);
    EXPECT_EQ(Run(Command("&BibTeX", file)), 0) << Command("&BibTeX", file);
    EXPECT_NE(dir.Read("-rf.bbl").find("A.~Author"), std::string::npos);
    EXPECT_EQ(Run(Command("&MakeIndex", file)), 0) << Command("&MakeIndex", file);
    EXPECT_NE(dir.Read("-rf.ind").find("word"), std::string::npos);
    std::string pdflatex = Command("p&dfLaTeX", file);
    // pdflatex is only expanded, not run: a space right before -rf would make the name an argument
    // of its own that begins with a dash.
    EXPECT_EQ(pdflatex.find(" -rf"), std::string::npos) << pdflatex;
  }
}

}  // namespace
