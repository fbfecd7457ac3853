// Characters beyond code page 437 typed on the terminal (UTF-8): a text
// written in UTF-8 gives each a code and shows it as itself; the save
// writes it in UTF-8; with no code left, or in a raw text, the beep.
#include <gtest/gtest.h>

#include <string>

#include "core/console/key_codes.h"
#include "core/console/text_characters.h"
#include "editor/clear_buffer.h"
#include "editor/current_line.h"
#include "editor/load_document.h"
#include "editor/save_command.h"
#include "editor/typed_characters.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/text_codes.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/utf8_run.h"
#include "ui/toolkit.h"

namespace {


class TypedCharactersTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    ConsoleSetTypedCharacterHook(CodeForTypedCharacter);
    Toolkit.beepFrequency = 780;  // a refusal sounds
  }
  void TearDown() override {
    ConsoleSetTypedCharacterHook(nullptr);
    EditorFixture::TearDown();
  }
  void Open(const std::string& bytes) {
    dir.Write("doc.tex", bytes);
    ASSERT_TRUE(LoadDocument(dir.File("doc.tex").c_str()));
    View.cursorLine = 0;
    View.cursorColumn = 0;
    LoadCurrentLine();
  }
  std::string Saved(const char* name = "doc.tex") {
    EXPECT_TRUE(SaveFile(SAVE_ALWAYS));
    return dir.Read(name);
  }
  TempDir dir;
};

const char* const kTyped[] = {
    "\xE2\x80\x94",  // em dash
    "\xE2\x80\x9C"
    "a\xE2\x80\x9D",                                    // curly quotes
    "\xE2\x82\xAC",                                     // euro sign
    "\xC5\x81ukasz Erd\xC5\x91s Dvo\xC5\x99\xC3\xA1k",  // the names
    "\xC2\xA0",  // a non-breaking space (code page 437 has it)
};

TEST_F(TypedCharactersTest, EachCharacterTypedIntoAUtf8FileOrANewOneIsSavedInUtf8) {
  for (const char* typed : kTyped) {
    SCOPED_TRACE(typed);
    Open("\xC3\xA9 \xC3\xBC \xC3\xB1\n");
    console.Typed(typed);
    Run();
    EXPECT_EQ(console.bells, 0);
    EXPECT_EQ(Saved(), std::string(typed) + "\xC3\xA9 \xC3\xBC \xC3\xB1\n");

    ClearBuffer();
    ASSERT_TRUE(SetBufferName(dir.File("new.tex").c_str()));
    console.Typed(typed);
    Run();
    EXPECT_EQ(Saved("new.tex"), std::string(typed) + "\n");
  }
}

TEST_F(TypedCharactersTest, TheScreenShowsTheCharactersTheCodesStandFor) {
  Open("Erd\xC5\x91s\n");
  console.Typed("\xE2\x80\x94 ");
  Run();
  UpdateScreen();
  EXPECT_LT(static_cast<uint8_t>(LineBuffer[0]), 0x20) << "the text holds the code";
  EXPECT_EQ(console.Character(0, 1), U'\u2014') << "the cell holds its character";
  EXPECT_EQ(console.Shown(1, 0, 8), "\xE2\x80\x94 Erd\xC5\x91s ");
  // Another text's codes: the same bytes show its characters.
  Open("\xE2\x82\xAC\n");
  UpdateScreen();
  EXPECT_EQ(LineBuffer[0], 0x01);
  EXPECT_EQ(console.Shown(1, 0, 2), "\xE2\x82\xAC ");
}

TEST_F(TypedCharactersTest, WithoutACodeACharacterGoesInAsUtf8BytesOrIsRefused) {
  struct Case {
    const char* name;
    std::string file;
    std::string saved;
  } cases[] = {
      {"a file of another encoding: refused", "caf\xE9\n", "caf\xE9\n"},
      {"a UTF-8 file shown raw: its bytes", "e\xCC\x81\n",
       "\xC5\x91"
       "e\xCC\x81\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.file);
    console.bells = 0;
    console.Typed("\xC5\x91").Key(KEY_HOME);
    Run();
    EXPECT_EQ(console.bells, c.file == c.saved ? 1 : 0);
    EXPECT_EQ(Saved(), c.saved);
  }
  // Every code taken: the 26th character is refused, the 25 typed stay.
  Open("x\n");
  std::string typed = Utf8Run(0x0100, 26);
  console.bells = 0;
  console.Typed(typed).Key(KEY_HOME);
  Run();
  EXPECT_EQ(console.bells, 1);
  EXPECT_EQ(Saved(), typed.substr(0, typed.size() - 2) + "x\n");
  // A character beyond the Basic Multilingual Plane has no key at all.
  console.Typed("\xF0\x9F\x98\x80").Key(KEY_HOME);
  Run();
  EXPECT_EQ(console.bells, 2);
}

// Text pasted into the terminal arrives with the text's codes: they go in
// as characters, not as control bytes to drop.
TEST_F(TypedCharactersTest, APasteKeepsTheCodesOfTheText) {
  Open("x\n");
  std::string pasted = "a" + std::string(1, static_cast<char>(BufferCodes.Assign(U'\u2014'))) + "b";
  console.Paste(pasted);
  Run();
  EXPECT_EQ(Saved(),
            "a\xE2\x80\x94"
            "bx\n");
}

}  // namespace
