// Cells of characters beyond code page 437: wide ones in two cells, a half
// written over showing as a blank, and the screen's cluster store.
#include "core/console/cell_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/console/memory_console.h"
#include "core/console/text_characters.h"

namespace {

TEST(ScreenCells, AWideCharacterTakesTwoCellsAndAHalfWrittenOverShowsAsABlank) {
  MemoryConsole console;
  EXPECT_EQ(ScreenPutCharacter(0, U'\u4E2D', 0, 0), 2);
  EXPECT_TRUE(IsContinuationCell(console.Cell(1, 0)));
  EXPECT_EQ(ScreenPutCharacter(0, U'\u0151', 2, 0), 1);
  EXPECT_EQ(console.Shown(0, 0, 4), "\xE4\xB8\xAD\xC5\x91 ");
  struct Case {
    const char* name;
    int x;  // where a narrow character goes over the pair at 10-11
    const char* shown;
  } cases[] = {
      {"over the left half", 10, "x "},
      {"over the right half", 11, " x"},
      {"beside it", 12, "\xE6\x96\x87x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenPutCharacter(0, U'\u6587', 10, 1);
    ScreenPutChar(0, ' ', 12, 1);
    ScreenPutChar(0, 'x', c.x, 1);
    EXPECT_EQ(console.Shown(1, 10, c.x == 12 ? 3 : 2), c.shown);
  }
  // No room at the row's end for the right half: a blank.
  EXPECT_EQ(ScreenPutCharacter(0, U'\u4E2D', kScreenColumns - 1, 2), 2);
  EXPECT_EQ(console.Shown(2, kScreenColumns - 1, 1), " ");
  EXPECT_EQ(CellChar(console.Cell(0, 3)), U' ') << "the next row is untouched";
}

TEST(ScreenCells, ClustersAreInternedUntilTheStoreIsFull) {
  char32_t accent = ScreenCluster("e\xCC\x81");
  EXPECT_TRUE(IsClusterChar(accent));
  EXPECT_EQ(ScreenCluster("e\xCC\x81"), accent) << "the same text, the same cell";
  EXPECT_EQ(ScreenClusterText(accent), "e\xCC\x81");
  EXPECT_EQ(CellBaseChar(accent), U'e');
  EXPECT_EQ(CellCharWidth(accent), 1);
  EXPECT_EQ(CellCharWidth(ScreenCluster("\xE3\x81\x8B\xE3\x82\x99")), 2) << "a wide base";
  EXPECT_EQ(ScreenCluster("\xC5\x91"), U'\u0151') << "one code point is itself";
  EXPECT_EQ(ScreenCluster(""), U'\uFFFD');
  EXPECT_EQ(ScreenCluster("a\xFF"), U'\uFFFD');
  std::string sent;
  AppendCellUtf8(sent, accent);
  EXPECT_EQ(sent, "e\xCC\x81");

  for (char32_t c = 0x100; ScreenClusterCount() < kScreenClusterLimit; ++c) {
    std::string text = "a";
    AppendCharacterUtf8(text, c);
    ASSERT_TRUE(IsClusterChar(ScreenCluster(text)) || ScreenClusterCount() == kScreenClusterLimit);
  }
  EXPECT_EQ(ScreenCluster("o\xCC\x88\xCC\x81"), U'o') << "past the bound the first code point";
  EXPECT_EQ(ScreenCluster("e\xCC\x81"), accent) << "an entry made before stays";
}

// What the terminal is sent for a cell: never a control byte, a mark on its
// own on a blank, nothing for a continuation.
TEST(ScreenCells, CellsAreSentAsTheirCharactersAndNeverAsAControl) {
  struct Case {
    char32_t c;
    const char* sent;
  } cases[] = {
      {0, " "},
      {U'a', "a"},
      {0x07, "\xE2\x80\xA2"},  // a control byte: its code page 437 glyph
      {0x85, "\xEF\xBF\xBD"},  // a C1 control
      {0xDC80, "\xEF\xBF\xBD"},  // a lone surrogate
      {0x202E, "\xEF\xBF\xBD"},  // right-to-left override: it would reorder the row
      {0x0301, " \xCC\x81"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {kCellContinuation, ""},
  };
  for (const Case& c : cases) {
    std::string sent;
    AppendCellUtf8(sent, c.c);
    EXPECT_EQ(sent, c.sent) << std::hex << static_cast<uint32_t>(c.c);
  }
}

}  // namespace
