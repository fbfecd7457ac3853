// The option dialogs in the whole program on the memory console: the
// Options menu opens each one, what they store reaches the profile, the
// Customize Menu changes the Utilities menu, and a first start finds the
// starter entries there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "config/profile.h"
#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"
#include "core/varstore.h"
#include "options/tex_options.h"
#include "tests/support/run_editor.h"
#include "tests/support/scenario_fixture.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/test_block.h"

namespace {

using Strings = std::vector<std::string>;

class OptionDialogsTest : public ScenarioFixture {
 protected:
  void SetUp() override {
    ScenarioFixture::SetUp();
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    dir.Write("paper.tex", "\\relax\n");
  }
  void TearDown() override {
    ScenarioFixture::TearDown();
    unsetenv("DISPLAY");
  }
  // The editor on paper.tex with the script, then Alt+F4; afterwards the
  // store holds what the profile it wrote holds.
  void Run(const std::function<void()>& script) {
    ScopedCwd here(dir.path());
    Strings words = {"pw.ovl", block.Argument(), dir.File("paper.tex"), "/I=" + dir.File("pw.ini")};
    MemoryConsole local(25, false);
    console = &local;
    local.OnExhausted([this] {
      std::fprintf(stderr, "the program waits for more input:\n%s", Screen().c_str());
      return false;
    });
    script();
    local.Key(KEY_ALT_F4);
    RunEditorWords(words, &local);
    console = nullptr;
    VarClear();
    ASSERT_TRUE(ReadProfile(dir.File("pw.ini").c_str()));
  }
  std::string Screen() const {
    std::string text;
    for (int y = 0; y < console->Rows(); ++y) text += console->Text(y) + "\n";
    return text;
  }
  // The screen now, kept in `shown`.
  void Look() {
    console->Then([this] { shown = Screen(); });
  }
  bool Showed(const std::string& text) const { return shown.find(text) != std::string::npos; }

  MemoryConsole* console = nullptr;
  std::string shown;
};

TEST_F(OptionDialogsTest, AFirstStartOffersTheStarterEntries) {
  Run([&] {
    console->Key(BiosAltKey('u'));
    Look();
    console->Key(KEY_ESC);
  });
  for (const char* entry : {"Build", "ctrl+f5", "BibTeX", "MakeIndex", "DVI as Text", "alt+3"}) {
    EXPECT_TRUE(Showed(entry)) << entry << "\n" << shown;
  }
  // Build and PreView make and show the PDF: no entries of their own.
  EXPECT_FALSE(Showed("pdfLaTeX")) << shown;
  EXPECT_FALSE(Showed("Show PDF")) << shown;
  EXPECT_STREQ(VarGetString(kVarUserEntryTemplate), "bibtex ./%b");
  EXPECT_EQ(VarGetLong(kVarUserEntryFlags), 3u);  // project directory, request on return
  EXPECT_EQ(VarLength(kVarUserEntryTemplate + 4 * 3), 0u);
  // TeX runs in nonstop mode (its errors go to the log and Alt+F9) and
  // makes PDF.
  EXPECT_EQ(VarGetLong(kVarTexSwitches), TEX_NONSTOP_MODE | TEX_PDF_OUTPUT);

  // A profile with anything in it gets nothing, and keeps DVI.
  dir.Write("pw.ini", std::string("lT0.\x02\x00\x02\x00\x04\x00", 10));
  Run([] {});
  EXPECT_EQ(VarLength(kVarUserEntryTemplate), 0u);
  EXPECT_EQ(VarGetWord(kVarTabStops), 4);
  EXPECT_EQ(VarGetLong(kVarTexSwitches), 0u) << "a profile keeps its own TeX switches";
}

TEST_F(OptionDialogsTest, TheOptionsMenuOpensEachDialog) {
  struct Case {
    char item;
    const char* title;
  } cases[] = {{'t', "TeX Options"},        {'v', "PreView Options"}, {'p', "Print Options"},
               {'o', "Postscript Options"}, {'d', "Driver Options"},  {'g', "Pages"},
               {'c', "Customize Menu"}};
  for (const Case& c : cases) {
    Run([&] {
      console->Key(BiosAltKey('o')).Keys(std::string(1, c.item));
      Look();
      console->Key(KEY_ESC);
    });
    EXPECT_TRUE(Showed(c.title)) << c.title << "\n" << shown;
  }
}

TEST_F(OptionDialogsTest, WhatTheDialogsStoreReachesTheProfile) {
  Run([&] {
    console->Key(BiosAltKey('o')).Keys("t").Key(BiosAltKey('n')).Key(KEY_RETURN);
    console->Key(BiosAltKey('o')).Keys("g").Key(BiosAltKey('g')).Keys("7").Key(KEY_RETURN);
    // Print from the Utilities menu: "&OK" stores and prints nothing.
    console->Key(BiosAltKey('u')).Keys("p").Keys("out.lj");
    console->Click(14 + 19, 5 + 12);
  });
  // A new profile has Nonstop Mode ticked: Alt+N takes it away; PDF stays.
  EXPECT_EQ(VarGetLong(kVarTexSwitches), TEX_PDF_OUTPUT);
  EXPECT_STREQ(VarGetString(kVarPageTexts + 10), "7");
  EXPECT_STREQ(VarGetString(kVarPrintOutput), "out.lj");
}

TEST_F(OptionDialogsTest, TheCustomizeMenuRebuildsTheUtilitiesMenu) {
  Run([&] {
    console->Key(BiosAltKey('o')).Keys("c");
    // Remove the starters, add latexmk.
    for (int i = 0; i < 3; ++i) console->Key(KEY_SPACE);
    console->Key(BiosAltKey('r')).Key(BiosAltKey('a')).Keys("&Latexmk").Key(KEY_TAB);
    console->Keys("latexmk -pdf %b").Key(KEY_TAB).Keys("Build the PDF with latexmk");
    console->Key(KEY_RETURN).Click(17 + 3, 4 + 14);
    console->Key(BiosAltKey('u'));
    Look();
    console->Key(KEY_ESC);
  });
  EXPECT_TRUE(Showed("Latexmk")) << shown;
  EXPECT_FALSE(Showed("BibTeX")) << shown;
  EXPECT_STREQ(VarGetString(kVarUserEntryTemplate), "latexmk -pdf %b");
  EXPECT_EQ(VarLength(kVarUserEntryTemplate + 4 * 1), 0u);
}

}  // namespace
