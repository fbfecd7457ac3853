// TeX and BibTeX source in colour in the whole program on the memory
// console: the attributes of the screen cells for each kind of text, the
// brace matching the one at the cursor, the setting that turns it off, and
// a file whose first screen needs more work than one step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"
#include "core/varstore.h"
#include "editor/editor_options.h"
#include "editor/source_view.h"
#include "storage/buffer.h"
#include "tests/support/run_editor.h"
#include "tests/support/scenario_fixture.h"
#include "tests/support/scoped_cwd.h"
#include "tests/support/test_block.h"
#include "ui/palette.h"

namespace {

class SourceColourTest : public ScenarioFixture {
 protected:
  void TearDown() override {
    ScenarioFixture::TearDown();
    ForgetSourceStates();
  }

  // Starts the editor on file (written with text) with the script, then
  // leaves with Alt+F4.
  void Run(const std::string& file, const std::string& text, const std::function<void()>& script) {
    ScopedCwd here(dir.path());
    dir.Write(file, text);
    std::vector<std::string> words = {"pw.ovl", block.Argument(), dir.File(file),
                                      "/I=" + dir.File("pw.ini")};
    MemoryConsole local(25, false);
    console = &local;
    script();
    local.Key(KEY_ALT_F4);
    RunEditorWords(words, &local);
    console = nullptr;
  }

  // The attribute the Standard palette gives element.
  static uint8_t Standard(int element) {
    return element < kPaletteSize ? kPredefinedPalette[0].bytes[element]
                                  : kPredefinedSourceColours[0][element - Palette::TexComment];
  }

  // The screen cell of the text at (column, line of the file).
  uint8_t At(int column, int line) const { return console->Attribute(column, line + 1); }

  MemoryConsole* console = nullptr;
};

constexpr const char kSample[] =
    "\\section{Intro} % a comment\n"  // 0
    "Text $x^2$ and\n"                // 1
    "\\[ y = 1 \\]\n"                 // 2
    "\\begin{verbatim}\n"             // 3
    "$not math$ \\nor{a command}\n"   // 4
    "\\end{verbatim}\n"               // 5
    "\\begin{equation}\n"             // 6
    "  e = mc^2\n"                    // 7
    "\\end{equation}\n";              // 8

TEST_F(SourceColourTest, EachKindOfTexTextHasItsColourOnTheScreen) {
  struct Cell {
    const char* what;
    int column, line, element;
  };
  const Cell cells[] = {
      {"a command", 1, 0, Palette::TexCommand},
      {"its brace", 8, 0, Palette::TexBrace},
      {"its argument", 9, 0, Palette::Text},
      {"a comment", 18, 0, Palette::TexComment},
      {"text", 0, 1, Palette::Text},
      {"inline math", 7, 1, Palette::TexMath},
      {"after inline math", 11, 1, Palette::Text},
      {"display math", 3, 2, Palette::TexMath},
      {"\\begin", 0, 3, Palette::TexEnvironment},
      {"its name", 10, 3, Palette::TexEnvironment},
      {"verbatim dollar", 0, 4, Palette::Text},
      {"verbatim backslash", 12, 4, Palette::Text},
      {"\\end of verbatim", 2, 5, Palette::TexEnvironment},
      {"a math environment", 4, 7, Palette::TexMath},
      {"past the end of a line", 40, 7, Palette::Text},
  };
  std::vector<uint8_t> seen;
  Run("paper.tex", kSample, [&] {
    console->Then([&] {
      for (const Cell& c : cells) seen.push_back(At(c.column, c.line));
    });
  });
  ASSERT_EQ(seen.size(), std::size(cells));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i], Standard(cells[i].element)) << cells[i].what;
  }
}

TEST_F(SourceColourTest, TypingADollarColoursTheRestOfTheLineAndTheBraceAtTheCursorIsMatched) {
  uint8_t before = 0, after = 0, nextLine = 0, undone = 0, pastEnd = 0, open = 0, close = 0,
          otherBrace = 0;
  // The blank line ends the math the dollar opens.
  Run("a.tex", "ab cd\nef\n\n\\f{x}{y}\n", [&] {
    console->Then([&] { before = At(3, 0); });
    console->Keys("$");  // at the start of line 0: the paragraph is math now
    console->Then([&] {
      after = At(3, 0);
      nextLine = At(1, 1);
    });
    console->Key(KEY_BACKSPACE).Then([&] {
      undone = At(1, 1);
      pastEnd = At(5, 0);  // where the line's last character stood with the dollar
    });
    console->Key(KEY_DOWN).Key(KEY_DOWN).Key(KEY_DOWN).Key(KEY_RIGHT).Key(KEY_RIGHT).Then([&] {
      open = At(2, 3);
      close = At(4, 3);
      otherBrace = At(5, 3);
      BufferFlags &= static_cast<uint16_t>(~(BUF_MODIFIED | BUF_LINE_DIRTY));
    });
  });
  EXPECT_EQ(before, Standard(Palette::Text));
  EXPECT_EQ(after, Standard(Palette::TexMath));
  EXPECT_EQ(nextLine, Standard(Palette::TexMath)) << "the line below follows";
  EXPECT_EQ(undone, Standard(Palette::Text)) << "and goes back with the dollar";
  EXPECT_EQ(pastEnd, Standard(Palette::Text)) << "no math colour is left after the line's end";
  EXPECT_EQ(open, Standard(Palette::TexBraceMatch)) << "the brace at the cursor";
  EXPECT_EQ(close, Standard(Palette::TexBraceMatch)) << "its partner";
  EXPECT_EQ(otherBrace, Standard(Palette::TexBrace));
}

TEST_F(SourceColourTest, BibTexFilesShowTypesKeysAndFieldsAndOtherFilesStayPlain) {
  std::vector<uint8_t> bib, plain;
  Run("refs.bib", "@book{knuth84,\n  title = {The TeXbook},\n}\n", [&] {
    console->Then([&] { bib = {At(1, 0), At(7, 0), At(3, 1), At(12, 1)}; });
  });
  Run("notes.txt", "\\emph{x} % $y$\n", [&] {
    console->Then([&] { plain = {At(1, 0), At(10, 0), At(12, 0)}; });
  });
  EXPECT_EQ(bib, (std::vector<uint8_t>{Standard(Palette::BibEntryType), Standard(Palette::BibKey),
                                       Standard(Palette::BibField), Standard(Palette::Text)}));
  EXPECT_EQ(plain, std::vector<uint8_t>(3, Standard(Palette::Text)));
}

TEST_F(SourceColourTest, TheSettingOffShowsTexInTheTextColour) {
  // A profile of one record: the option's slot, two bytes, the bit.
  std::string profile = "lT0.";
  profile += static_cast<char>(kVarEditorOptions & 0xFF);
  profile += static_cast<char>(kVarEditorOptions >> 8);
  profile += std::string("\x02\x00", 2);
  profile += static_cast<char>(OPT_PLAIN_SOURCE);
  profile += '\0';
  dir.Write("pw.ini", profile);
  uint8_t command = 0;
  Run("a.tex", "\\emph{x}\n", [&] { console->Then([&] { command = At(1, 0); }); });
  EXPECT_EQ(command, Standard(Palette::Text));
}

TEST_F(SourceColourTest, AFirstScreenBeyondOneStepShowsPlainFirstThenInColour) {
  // More lines than two steps work out (the one before the screen is drawn
  // and the first idle one), an open math environment at the top and a
  // command on every line: the last screen is all math.
  std::string text = "\\begin{equation}\n";
  for (uint32_t i = 0; i < 2 * kSourceLinesPerStep + 100; ++i) text += "\\a\n";
  uint8_t first = 0, later = 0, top = 0;
  Run("long.tex", text, [&] {
    console->Then([&] { top = At(0, 1); });
    console->Key(KEY_CTRL_PGDN).Then([&] { first = At(0, 10); });
    console->Idle(1).Idle(1).Then([&] { later = At(0, 10); });
  });
  EXPECT_EQ(top, Standard(Palette::TexMath));
  EXPECT_EQ(first, Standard(Palette::Text)) << "not worked out yet";
  EXPECT_EQ(later, Standard(Palette::TexMath));
}

// Unbalanced math at the top of a long file: a key there works out the
// rows on the screen, never the lines below them; a jump works them out
// once, and a key far down keeps the lines above it.
TEST_F(SourceColourTest, AKeyWorksOutTheScreenNotTheFile) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "a $b$ {c\n";
  std::vector<uint32_t> known;
  auto look = [&] { known.push_back(SourceLinesKnown()); };
  Run("long.tex", text, [&] {
    console->Keys("$").Then(look);
    console->Key(KEY_CTRL_PGDN).Then(look);
    console->Keys("$").Then(look);
    console->Key(KEY_CTRL_PGUP).Keys("$").Then(look);
    console->Then([] { BufferFlags &= static_cast<uint16_t>(~(BUF_MODIFIED | BUF_LINE_DIRTY)); });
  });
  ASSERT_EQ(known.size(), 4u);
  EXPECT_LE(known[0], 30u);
  EXPECT_GE(known[1], 99970u);
  EXPECT_GE(known[2], 99970u);
  EXPECT_LE(known[3], 30u) << "what follows the changed top line is forgotten";
}

}  // namespace
