// Characters typed on a UTF-8 terminal reach the whole program as the
// console makes them (code page 437's as their keys, any other as the
// character key), and a UTF-8 document takes them as it can: a character
// beyond code page 437 as a code of the text, saved in UTF-8; one the
// text has no room for (a wide one) with the beep, the text unchanged.
// Keyboard macros of older builds still type what they typed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

#include "core/console/memory_console.h"
#include "core/varstore.h"
#include "tests/support/run_editor.h"
#include "tests/support/scenario_fixture.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/test_block.h"

namespace {

class TypedCharactersScenario : public ScenarioFixture {
 protected:
  // Runs the editor on doc.tex holding document; script types, and
  // Shift+F4 (Save & Exit) ends the run. Returns the file saved.
  std::string Run(const std::string& document, const std::function<void(MemoryConsole&)>& script) {
    std::vector<std::string> words = DocumentWords(document);
    ScopedCwd here(dir.path());
    MemoryConsole console(25, false);
    console.OnExhausted([&] {
      for (int y = 0; y < console.Rows(); ++y) ADD_FAILURE() << console.Shown(y);
      return false;
    });
    script(console);
    console.Key(KEY_SHIFT_F4);
    EXPECT_EQ(RunEditorWords(words, &console).code, 0);
    bells = console.bells;
    return dir.Read("doc.tex");
  }

  int bells = 0;
};

TEST_F(TypedCharactersScenario, ZheGoesIntoAUtf8DocumentAndAWideCharacterIsRefused) {
  std::string shown;
  std::string saved = Run("Erd\xC5\x91s\n", [&](MemoryConsole& console) {
    // Zhe, a CJK ideograph, e acute.
    console.Typed("\xD0\x96\xE4\xB8\xAD\xC3\xA9").Then([&] { shown = console.Shown(1, 0, 9); });
  });
  EXPECT_EQ(shown,
            "\xD0\x96\xC3\xA9"
            "Erd\xC5\x91s  ");
  EXPECT_EQ(saved,
            "\xD0\x96\xC3\xA9"
            "Erd\xC5\x91s\n");
  EXPECT_EQ(bells, 1) << "the ideograph";
}

// A macro recorded by an older build: e acute as its code page 437 key
// (byte 0x82, scan code 0, as a terminal gave it) and x, then the end.
TEST_F(TypedCharactersScenario, AnOldMacroTypesTheCharacterItRecorded) {
  const uint8_t old[] = {0x82, 0x00, 0, 0, 0x78, 0x2D, 0, 0, 0, 0, 0, 0};
  std::string saved = Run("\xD0\x96\n", [&](MemoryConsole& console) {
    console.Then([&] { VarSet(kVarMacros, old, sizeof old); }).Key(KEY_F5);
  });
  EXPECT_EQ(saved, "\xC3\xA9x\xD0\x96\n");
}

}  // namespace
