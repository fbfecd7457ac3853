// The Driver Options dialog and its F4 expansion of font libraries.
#include "options/driver_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/console/bios_keys.h"
#include "core/varstore.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_screen.h"

namespace {

// The window, 50 x 22, centred on 80 x 25.
constexpr int kX = 15, kY = 1;

// getline yields no empty part after a final ';', so "a;b;" and "a;b" both give two parts. A test
// that cares about a trailing ';' must look at the text itself.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ';');) parts.push_back(part);
  return parts;
}

class DriverOptionsTest : public ::testing::Test {
 protected:
  bool Shows(const std::string& text) const {
    for (int y = 0; y < ui.console.Rows(); ++y) {
      if (ui.Text(y, 0, 80).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Types text into the lib path field, presses F4 and confirms.
  void Expand(const std::string& text, const std::string& message = "") {
    ui.console.Key(BiosAltKey('l')).Keys(text).Key(KEY_F4);
    if (!message.empty()) {
      ui.console.Then([this, message] { EXPECT_TRUE(Shows(message)) << message; });
      ui.console.Key(KEY_RETURN);
    }
    ui.console.Key(KEY_RETURN);
    ScopedCwd back(here.path());
    DriverOptionsDialog();
  }
  std::string Lib() const { return VarGetString(kVarDriverPaths + 1); }

  UiScreen ui;
  TempDir here, fonts;
};

TEST_F(DriverOptionsTest, ConfirmingUnchangedKeepsTextsAndSixteenBitNumbers) {
  for (int id = 71; id <= 76; ++id) VarSetString(id, ("text " + std::to_string(id)).c_str());
  // The values run from 65530 to 65535, at the top of the 16-bit range. The fields show them
  // signed: id 79 holds 65532, which appears as -4, and confirming must turn it back into 65532.
  for (int id = 77; id <= 82; ++id) VarSetWord(id, static_cast<uint16_t>(65530 + id - 77));
  ui.console.Then([&] {
    EXPECT_EQ(ui.Text(kY + 2, kX + 3, 20), "font path:text 71   ");
    EXPECT_EQ(ui.Text(kY + 11, kX + 1, 28), "Device resolution x:-4      ");
  });
  ui.console.Key(KEY_RETURN);
  DriverOptionsDialog();
  for (int id = 71; id <= 76; ++id) {
    EXPECT_EQ(VarGetString(id), "text " + std::to_string(id));
  }
  for (int id = 77; id <= 82; ++id) {
    EXPECT_EQ(VarGetWord(id), 65530 + id - 77) << id;
    EXPECT_EQ(VarLength(id), 2u);
  }
}

TEST_F(DriverOptionsTest, NumbersKeepTheirLowSixteenBitsAndTextsLoseLeadingBlanks) {
  VarSetString(kVarDriverAdditional, "-q");
  ui.console.Keys("   /usr/share/fonts").Key(BiosAltKey('o')).Keys("70000");
  ui.console.Key(BiosAltKey('a')).Keys("   ").Key(KEY_RETURN);
  DriverOptionsDialog();
  EXPECT_STREQ(VarGetString(kVarDriverPaths), "/usr/share/fonts");
  EXPECT_EQ(VarGetWord(kVarDriverNumbers), 4464);
  EXPECT_EQ(VarLength(kVarDriverAdditional), 0u);
}

TEST_F(DriverOptionsTest, NumbersOutOfRangeStoreTheirLowSixteenBits) {
  struct Case {
    const char* typed;
    uint16_t stored;
  } cases[] = {{"65536", 0}, {"-1", 65535}, {"-70000", 61072}, {"9999999999", 65535}, {"", 0}};
  for (const Case& c : cases) {
    VarSetWord(kVarDriverNumbers, 1);
    ui.console.Key(BiosAltKey('o')).Keys("0").Key(KEY_BACKSPACE).Keys(c.typed).Key(KEY_RETURN);
    DriverOptionsDialog();
    EXPECT_EQ(VarGetWord(kVarDriverNumbers), c.stored) << c.typed;
  }
}

TEST_F(DriverOptionsTest, CancelAndEscStoreNothingAfterEdits) {
  VarSetString(kVarDriverPaths, "old");
  VarSetWord(kVarDriverNumbers, 7);
  ui.console.Keys("new").Key(BiosAltKey('o')).Keys("9").Key(KEY_ESC);
  DriverOptionsDialog();
  ui.console.Keys("new").Key(BiosAltKey('o')).Keys("9").Click(kX + 29, kY + 19);
  DriverOptionsDialog();
  EXPECT_STREQ(VarGetString(kVarDriverPaths), "old");
  EXPECT_EQ(VarGetWord(kVarDriverNumbers), 7);
}

TEST_F(DriverOptionsTest, FFourListsTheFontLibrariesOfTheDirectory) {
  // The last two names must not be listed: one has another extension, and "fli" has no dot before
  // it.
  for (const char* f : {"cmr.fli", "Sauter.fli", "ams.fli", "notes.txt", "fli"}) {
    fonts.Write(f, "x");
  }
  fonts.Write("sub.fli/inner.fli", "x");  // a directory is no library
  Expand(fonts.path() + "/");
  std::vector<std::string> parts = Split(Lib());
  // The directory itself comes first, followed by the three libraries.
  ASSERT_EQ(parts.size(), 4u) << Lib();
  EXPECT_EQ(parts[0], fonts.path());  // less its trailing '/'
  // A directory is read in no fixed order, so the names are sorted before comparing. The first
  // part stays in place, and capital S sorts before the small letters.
  std::sort(parts.begin() + 1, parts.end());
  // Names are kept as the files are named: another case is another file.
  EXPECT_EQ(parts[1], "Sauter");
  EXPECT_EQ(parts[2], "ams");
  EXPECT_EQ(parts[3], "cmr");
  // Split would hide a trailing ';', so it is checked on the stored text.
  EXPECT_NE(Lib().back(), ';');
}

TEST_F(DriverOptionsTest, ADirectoryEndingInASemicolonGetsNoSecondOne) {
  // The ';' belongs to the directory's name. It then also serves as the separator, giving
  // "libs;one" and not "libs;;one".
  fonts.Write("libs;/one.fli", "x");
  Expand(fonts.File("libs;"));
  EXPECT_EQ(Lib(), fonts.File("libs;") + "one");
}

TEST_F(DriverOptionsTest, BadDirectoriesGiveTheirMessagesAndKeepTheText) {
  Expand("", "You must specify a valid");
  EXPECT_EQ(Lib(), "");
  Expand(fonts.File("missing"), "directory before expanding");
  EXPECT_EQ(Lib(), fonts.File("missing"));
  fonts.Write("empty/readme", "x");
  // The trailing '/' is dropped even though no library was found, so the field is not quite what
  // was typed.
  Expand(fonts.File("empty/"), "No font libraries found in directory");
  EXPECT_EQ(Lib(), fonts.File("empty"));
}

TEST_F(DriverOptionsTest, ThousandsOfLibrariesNeverOverflowTheField) {
  // The names alone take far more than the 123 characters the field can hold.
  for (int i = 0; i < 2000; ++i) fonts.Write("library" + std::to_string(i) + ".fli", "");
  Expand(fonts.path());
  std::string lib = Lib();
  EXPECT_LE(lib.size(), 123u);
  std::vector<std::string> parts = Split(lib);
  ASSERT_GT(parts.size(), 1u);
  // Whole names only, and no room for one more.
  for (size_t i = 1; i < parts.size(); ++i) EXPECT_EQ(parts[i].rfind("library", 0), 0u);
  // "library0" is among the shortest names, 8 characters plus a ';'. The stored text must
  // therefore have at least 115 characters, or one more name would have fitted.
  EXPECT_GT(lib.size() + 1 + std::string("library0").size(), 123u);
}

}  // namespace
