// The whole program on a document full of characters beyond code page 437:
// the text shows them, and the toolkit's own glyphs (the radio buttons,
// the frames, a message box's bullets-free double lines) stay what they
// are, however many such characters the text holds. (The help's bullets:
// tests/e2e/unicode_text.sh, where the help database is at hand.)
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"
#include "core/varstore.h"
#include "tests/support/run_editor.h"
#include "tests/support/scenario_fixture.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/test_block.h"

namespace {

// 25 characters code page 437 lacks (as many as a text has codes for),
// then 15 more.
const char* const kPolish =
    "\xC4\x85\xC4\x87\xC4\x99\xC5\x82\xC5\x84\xC5\x9B\xC5\xBA\xC5\xBC"
    "\xC4\x84\xC4\x86\xC4\x98\xC5\x81\xC5\x83\xC5\x9A\xC5\xB9\xC5\xBB";
const char* const kGreekAndQuotes =
    "\xCE\xBB\xCE\xBA\xCF\x88\xCF\x89\xCE\xBD"
    "\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x98\xE2\x80\x99";
const char* const kFifteenMore =
    "\xCE\xB7\xCE\xB8\xCE\xB9\xCE\xBC\xCE\xBE\xCE\xBF\xCF\x81\xCF\x82"
    "\xCF\x85\xCF\x87\xE2\x80\x94\xE2\x80\x93\xE2\x80\xA6\xE2\x82\xAC"
    "\xC5\x91";

struct Seen {
  std::string text;         // the first text row as the terminal shows it
  std::string box, colour;  // the screens of a message box and the colour dialog
  std::vector<char32_t> radio;
};

class UnicodeScreenTest : public ScenarioFixture {
 protected:
  Seen Run(const std::string& document) {
    std::vector<std::string> words = DocumentWords(document);
    ScopedCwd here(dir.path());
    MemoryConsole console(25, false);
    console.OnExhausted([&] {
      std::fprintf(stderr, "the program waits for more input:\n%s", Screen(console).c_str());
      return false;
    });
    Seen seen;
    console.Then([&] { seen.text = console.Shown(1); });
    // F1 without the help database here: a message box says so.
    console.Key(KEY_F1).Then([&] { seen.box = Screen(console); }).Key(KEY_RETURN).Key(KEY_ESC);
    // Edit, Editor Settings, Color Setup: a radio button for each pen.
    console.Key(BiosAltKey('e')).Keys("e").Key(BiosAltKey('s')).Then([&] {
      seen.colour = Screen(console);
      for (int y = 0; y < console.Rows(); ++y) {
        for (int x = 0; x + 2 < kScreenColumns; ++x) {
          if (console.Character(x, y) == U'(' && console.Character(x + 2, y) == U')')
            seen.radio.push_back(console.Character(x + 1, y));
        }
      }
    });
    console.Key(KEY_ESC).Key(KEY_ESC).Key(KEY_ALT_F4);
    RunEditorWords(words, &console);
    return seen;
  }
  static std::string Screen(const MemoryConsole& console) {
    std::string text;
    for (int y = 0; y < console.Rows(); ++y) text += console.Shown(y) + "\n";
    return text;
  }
};

TEST_F(UnicodeScreenTest, TheToolkitsGlyphsStayWhateverTheTextHolds) {
  const std::string all25 = std::string(kPolish) + kGreekAndQuotes;
  struct Case {
    const char* name;
    std::string line;
    bool shownAsCharacters;
  } cases[] = {
      {"25 characters: each has a code", all25, true},
      {"40 characters: the file is kept byte for byte", all25 + kFifteenMore, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seen seen = Run(c.line + "\n\\section{Intro}\n");
    if (c.shownAsCharacters) {
      EXPECT_EQ(seen.text.substr(0, all25.size()), all25);
    }
    for (const char* frame : {"\xE2\x95\x94\xE2\x95\x90", "\xE2\x95\x9D", "\xE2\x94\x8C"})
      EXPECT_NE(seen.box.find(frame), std::string::npos) << frame << "\n" << seen.box;
    // Frames: corners and lines of box drawing.
    for (const char* frame : {"\xE2\x94\x8C", "\xE2\x94\x80", "\xE2\x94\x82", "\xE2\x94\x98"})
      EXPECT_NE(seen.colour.find(frame), std::string::npos) << frame << "\n" << seen.colour;
    ASSERT_FALSE(seen.radio.empty()) << seen.colour;
    int chosen = 0;
    for (char32_t mark : seen.radio) {
      EXPECT_TRUE(mark == U' ' || mark == U'\u2022') << std::hex << static_cast<uint32_t>(mark);
      chosen += mark == U'\u2022';
    }
    EXPECT_GE(chosen, 1) << seen.colour;
  }
}

}  // namespace
