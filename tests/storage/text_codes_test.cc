// UTF-8 documents with characters beyond code page 437: each distinct one
// is a control byte of its own in the buffer, and the file comes back byte
// for byte; a document the codes cannot cover stays raw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "core/varstore.h"
#include "editor/save_command.h"
#include "editor/status_line.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/load_file.h"
#include "storage/text_codes.h"
#include "storage/virtual_file.h"
#include "tests/support/file_fixture.h"
#include "tests/support/utf8_run.h"

namespace {

class TextCodesTest : public FileFixture {
 protected:
  // The buffer's code for c, given one when it has none yet.
  static std::string Code(char32_t c) {
    int code = BufferCodes.Assign(c);
    EXPECT_GT(code, 0) << "no code for U+" << std::hex << static_cast<uint32_t>(c);
    return std::string(1, static_cast<char>(code));
  }
};

TEST_F(TextCodesTest, DocumentsWithAFewCharactersBeyondCodePage437ComeBackByteForByte) {
  struct Case {
    const char* name;
    std::string line;              // never edited
    std::vector<char32_t> beyond;  // in the order they first come
  } cases[] = {
      {"an em dash",
       "Em\xE2\x80\x94"
       "dash and \xC3\xA9t\xC3\xA9",
       {U'\u2014'}},
      {"curly quotes",
       "\xE2\x80\x9CQuoted\xE2\x80\x9D, \xE2\x80\x98single\xE2\x80\x99 \xC3\xBC",
       {U'\u201C', U'\u201D', U'\u2018', U'\u2019'}},
      {"the euro sign",
       "5\xC2\xA0\xE2\x82\xAC, ma\xC3\xB1"
       "ana",
       {U'\u20AC'}},
      {"names",
       "\xC5\x81ukasz Erd\xC5\x91s Dvo\xC5\x99\xC3\xA1k",
       {U'\u0141', U'\u0151', U'\u0159'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = c.line + "\nplain\n\tcontrol \x0C kept\n";
    ASSERT_EQ(Load("doc.tex", bytes), LOAD_DONE);
    ASSERT_TRUE(BufferFormat & FORMAT_UTF8);
    // Each character is one column, its code.
    std::string shown = Lines()[0];
    for (char32_t b : c.beyond) {
      int code = BufferCodes.Find(b);
      ASSERT_GT(code, 0);
      EXPECT_NE(shown.find(static_cast<char>(code)), std::string::npos);
    }
    EXPECT_EQ(BufferCodes.Find(U'\u2014') > 0, c.beyond[0] == U'\u2014');
    EXPECT_NE(BufferCodes.Find(c.beyond[0]), 0x0C) << "the file's own form feed is no code";
    // Unchanged lines and one edited with one of its characters.
    ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
    EXPECT_EQ(dir.Read("doc.tex"), bytes);
    Edit(1, "plain " + Code(c.beyond.back()));
    ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
    std::string character = Utf8Run(c.beyond.back(), 1);
    EXPECT_EQ(dir.Read("doc.tex"), c.line + "\nplain " + character + "\n\tcontrol \x0C kept\n");
  }
}

TEST(MayHaveCode, CharactersOfOneCellThatNeitherCombineNorTurnTheLine) {
  struct Case {
    char32_t c;
    bool code;
  };
  const Case cases[] = {
      {0x0151, true},  {0x2014, true},  {0x20AC, true},  {0x2200, true},  {0x2713, true},
      {0x2460, true},  {0x13A0, true},  {0xFFFD, true},  {0x2192, true},  {0x2122, true},  {0x00E9, false},  // code page 437 has é
      {0x263A, false}, {0x2708, false},  // emoji
      {0x00A0, false}, {0x0301, false}, {0x20DD, false}, {0x200B, false}, {0x200E, false},
      {0x202E, false}, {0x2028, false}, {0x4E2D, false}, {0x25FD, false},  // ◽ is wide
      {0x2705, false}, {0x05D0, false}, {0x0627, false}, {0x0663, false}, {0xE000, false},
      {0x0378, false}, {0xDC80, false}, {0x1F600, false}, {0x0085, false},
  };
  for (const Case& c : cases) EXPECT_EQ(MayHaveCode(c.c), c.code) << std::hex << uint32_t(c.c);
}

TEST_F(TextCodesTest, ANewCharacterTakesAFreeCodeAndIsSavedInUtf8) {
  ASSERT_EQ(Load("doc.tex", "caf\xC3\xA9\r\n"), LOAD_DONE);
  Edit(0, "caf\x82 " + Code(U'\u2013') + " " + Code(U'\u0151'));
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("doc.tex"), "caf\xC3\xA9 \xE2\x80\x93 \xC5\x91\r\n");
}

TEST_F(TextCodesTest, ADocumentWithMoreDistinctCharactersThanCodesStaysRaw) {
  std::string text = Utf8Run(0x0100, 30) + "\n";
  ASSERT_EQ(Load("many.tex", text), LOAD_DONE);
  EXPECT_EQ(BufferFormat & (FORMAT_UTF8 | FORMAT_UTF8_BYTES), FORMAT_UTF8_BYTES);
  EXPECT_TRUE(BufferCodes.Empty());
  EXPECT_EQ(Lines()[0], text.substr(0, text.size() - 1)) << "byte for byte";
  ShowStatus(true);
  EXPECT_NE(console.Text(24).find("UTF-8 shown raw"), std::string::npos) << console.Text(24);
  Edit(0, Lines()[0] + "!");
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("many.tex"), text.substr(0, text.size() - 1) + "!\n");
}

TEST_F(TextCodesTest, BadUtf8AndCharactersWithoutACodeKeepTheirBytes) {
  const char* cases[] = {
      "overlong \xC0\xAF and \xE2\x80\x94",
      "surrogate \xED\xA0\x80 \xE2\x80\x94",
      "beyond the plane \xF0\x9F\x98\x80 \xE2\x80\x94",
      "combining e\xCC\x81 \xE2\x80\x94",
      "cut off \xE2\x80",
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    std::string bytes = std::string(c) + "\nsecond\n";
    ASSERT_EQ(Load("bad.tex", bytes), LOAD_DONE);
    EXPECT_TRUE(BufferCodes.Empty());
    EXPECT_EQ(Lines()[0], c);
    Edit(1, "second, edited");
    ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
    EXPECT_EQ(dir.Read("bad.tex"), std::string(c) + "\nsecond, edited\n");
  }
}

TEST_F(TextCodesTest, TheCodesGoWithTheVirtualFile) {
  ASSERT_EQ(Load("doc.tex", "Erd\xC5\x91s \xE2\x80\x94 x\n"), LOAD_DONE);
  ASSERT_TRUE(SaveVirtualFile());
  TextCodes before = BufferCodes;
  BufferCodes = TextCodes{};
  {
    DosHandle image(DosOpen(VarGetString(kVarSlotVirtualFile), DOS_READ));
    uint8_t format = 0;
    TextCodes codes;
    ASSERT_TRUE(ReadVirtualImage(image.get(), &format, &codes));
    EXPECT_EQ(codes, before);
    EXPECT_TRUE(format & FORMAT_UTF8);
    BufferCodes = codes;
  }
  Edit(0, Lines()[0] + " more");
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("doc.tex"), "Erd\xC5\x91s \xE2\x80\x94 x more\n");
}

// Random documents of ASCII, code page 437 accents, characters beyond it,
// control bytes, tabs, lone CRs, long lines and now and then a byte that is
// no UTF-8: whatever the form they are read in, a save writes them back
// byte for byte.
TEST_F(TextCodesTest, RandomDocumentsComeBackByteForByte) {
  const std::vector<std::string> pieces = {
      "word ",    "x",        "\t",           "  ",           "\xC3\xA9",
      "\xC3\xBC", "\xC2\xA0", "\xE2\x80\x94", "\xE2\x80\x9C", "\xE2\x82\xAC",
      "\xC5\x91", "\xC5\x81", "\xC5\x99",     "\x01",         "\x0C",
      "\x1B",     "\r",       "\n",           "\r\n",
  };
  const std::vector<std::string> rare = {"\xFF", "\xC0\xAF", "e\xCC\x81"};
  uint32_t seed = 2026;
  auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
  int converted = 0, raw = 0;
  for (int round = 0; round < 60; ++round) {
    std::string text;
    // Now and then as many characters as there are codes and more.
    if (round % 10 == 9) text += Utf8Run(0x0100, 20 + round / 10);
    size_t length = 50 + next() % 1500;
    while (text.size() < length) {
      bool odd = round % 5 == 4 && next() % 97 == 0;
      const std::string& piece = odd ? rare[next() % rare.size()] : pieces[next() % pieces.size()];
      // Some documents are one long line, read in pieces of 249 characters.
      if (round % 7 == 6 && piece.find('\n') != std::string::npos) continue;
      text += piece;
    }
    SCOPED_TRACE(round);
    ASSERT_EQ(Load("random.tex", text), LOAD_DONE);
    BufferFlags |= BUF_MODIFIED;
    ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
    ASSERT_EQ(dir.Read("random.tex"), text) << "format " << int{BufferFormat};
    converted += (BufferFormat & FORMAT_UTF8) && !BufferCodes.Empty();
    raw += (BufferFormat & FORMAT_UTF8) == 0;
  }
  EXPECT_GE(converted, 30) << "most documents are read with codes";
  EXPECT_GE(raw, 6) << "some are kept byte for byte";
}

}  // namespace
