#include "editor/file_place.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/view.h"
#include "storage/lines.h"
#include "tests/support/buffer_fixture.h"

namespace {

class FilePlaceTest : public BufferFixture {};

// A line of 300 characters is one line of the file: PreView asks for the
// place as TeX and SyncTeX count it.
TEST_F(FilePlaceTest, TheBufferCountsLinesAndColumnsAsTheFileDoes) {
  SetLines({"a", std::string(300, 'x'), "c"});
  struct Case {
    uint32_t line;
    uint32_t column;
    FilePlace place;
  } cases[] = {
      {0, 0, {1, 1}},
      {1, 10, {2, 11}},
      {1, 260, {2, 261}},
      {2, 0, {3, 1}},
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
