#include "editor/file_place.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/view.h"
#include "storage/lines.h"
#include "tests/support/buffer_fixture.h"

namespace {

class FilePlaceTest : public BufferFixture {};

// Buffer lines: "a", then a 300-character file line as two pieces (249 and
// 51), then "c". PreView asks for the place as TeX and SyncTeX count it.
TEST_F(FilePlaceTest, PiecesOfALongLineAreOneLineOfTheFile) {
  SetLines({"a", std::string(249, 'x'), std::string(51, 'y'), "c"});
  ASSERT_TRUE(PutLineJoined(std::string(249, 'x').c_str(), 1, 249, true));
  struct Case {
    uint32_t line;
    uint16_t column;
    FilePlace place;
  } cases[] = {
      {0, 0, {1, 1}},
      {1, 10, {2, 11}},
      {2, 4, {2, 254}},  // the second piece continues the first one's columns
      {3, 0, {3, 1}},
  };
  for (const Case& c : cases) {
    View.cursorLine = c.line;
    View.cursorColumn = c.column;
    FilePlace place = CursorFilePlace();
    EXPECT_EQ(place.line, c.place.line) << c.line;
    EXPECT_EQ(place.column, c.place.column) << c.line;
  }
  View.cursorLine = 0;
  View.cursorColumn = 0;
}

}  // namespace
