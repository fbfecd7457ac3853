// UTF-8 documents with characters beyond code page 437: each distinct one
// is a control byte of its own in the buffer, and the file comes back byte
// for byte; a document the codes cannot cover stays raw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "core/varstore.h"
#include "editor/status_line.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/load_file.h"
#include "storage/save_file.h"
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
    DosHandle image(DosOpen(VarGetString(25), DOS_READ));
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

}  // namespace
