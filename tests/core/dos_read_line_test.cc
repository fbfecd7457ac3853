/*
 * Checks how DosReadLine cuts files and a pipe into lines. A call stores the text with a closing
 * zero and returns its length, plus one if it also consumed a line end. An empty line therefore
 * gives 1, which keeps it apart from 0 at the end of the input; errors give -1. ReadAll repeats
 * the call until 0 and collects the results for comparison with a table.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "core/dos/dos.h"
#include "core/dos/dos_handle.h"
#include "tests/support/temp_dir.h"

namespace {

using Lines = std::vector<std::pair<int, std::string>>;

struct LineCase {
  const char* what;
  std::string bytes;
  int max;
  Lines expected;  // count and text of each call up to the first 0
};

// The buffer size includes the closing zero, so a size of 4 holds three characters: "abcdefg"
// comes out as "abc", "def" and then "g" with count 2 for its line end. If the text just fits, as
// with "abc", the waiting CR LF is still taken and the count is 4, so no false empty line follows.
const LineCase kCases[] = {
    {"CR LF lines", "ab\r\ncd\r\n", 80, {{3, "ab"}, {3, "cd"}, {0, ""}}},
    {"last line without CR", "ab\r\ncd", 80, {{3, "ab"}, {2, "cd"}, {0, ""}}},
    {"empty lines", "\r\n\r\nx", 80, {{1, ""}, {1, ""}, {1, "x"}, {0, ""}}},
    {"LF alone ends a line", "ab\ncd\n", 80, {{3, "ab"}, {3, "cd"}, {0, ""}}},
    {"a lone CR keeps the next byte", "ab\rcd", 80, {{3, "ab"}, {2, "cd"}, {0, ""}}},
    {"CR CR LF", "a\r\r\nb", 80, {{2, "a"}, {1, ""}, {1, "b"}, {0, ""}}},
    {"empty file", "", 80, {{0, ""}}},
    {"long line continues", "abcdefg\r\n", 4, {{3, "abc"}, {3, "def"}, {2, "g"}, {0, ""}}},
    {"line that fills the buffer takes its CR LF", "abc\r\nd", 4, {{4, "abc"}, {1, "d"}, {0, ""}}},
    {"smallest buffer", "ab\n", 2, {{1, "a"}, {2, "b"}, {0, ""}}},
};

// Calls until the end of file, then once more: that must read 0 again.
Lines ReadAll(int handle, int max) {
  Lines lines;
  // The filler is not zero, so a missing terminator cannot go unnoticed.
  std::vector<char> buffer(max, '#');
  int count;
  do {
    count = DosReadLine(handle, buffer.data(), max);
    lines.emplace_back(count, count >= 0 ? buffer.data() : "");
  } while (count > 0 && lines.size() < 20);
  EXPECT_EQ(DosReadLine(handle, buffer.data(), max), 0);
  return lines;
}

TEST(DosReadLineTest, FilesAreCutIntoLines) {
  TempDir dir;
  for (const LineCase& c : kCases) {
    SCOPED_TRACE(c.what);
    dir.Write("lines", c.bytes);
    DosHandle file(DosOpen(dir.File("lines").c_str(), DOS_READ));
    ASSERT_TRUE(file.valid());
    EXPECT_EQ(ReadAll(file.get(), c.max), c.expected);
  }
}

TEST(DosReadLineTest, ThePositionIsRightAfterTheLine) {
  TempDir dir;
  dir.Write("mixed", "first\r\nsecond\nrest");
  DosHandle file(DosOpen(dir.File("mixed").c_str(), DOS_READ));
  char line[80];
  EXPECT_EQ(DosReadLine(file.get(), line, sizeof line), 6);
  // The position counts both bytes of the CR LF, giving 7, while the line count above treats them
  // as one and gives 6.
  EXPECT_EQ(DosSeek(file.get(), 0, DOS_SEEK_CUR), 7);
  EXPECT_EQ(DosReadLine(file.get(), line, sizeof line), 7);
  char rest[8] = {};
  // A plain read must continue exactly here, so anything DosReadLine read ahead has to be given
  // back.
  EXPECT_EQ(DosRead(file.get(), rest, sizeof rest), 4);
  EXPECT_STREQ(rest, "rest");
}

TEST(DosReadLineTest, LinesLongerThanOneBlock) {
  TempDir dir;
  std::string longLine(1500, 'x');
  dir.Write("long", longLine + "\r\n" + longLine);
  DosHandle file(DosOpen(dir.File("long").c_str(), DOS_READ));
  std::vector<char> line(2000);
  EXPECT_EQ(DosReadLine(file.get(), line.data(), line.size()), 1501);
  EXPECT_EQ(std::string(line.data()), longLine);
  EXPECT_EQ(DosReadLine(file.get(), line.data(), line.size()), 1500);
  EXPECT_EQ(DosReadLine(file.get(), line.data(), line.size()), 0);
}

// Files are read in blocks of 512: a CR as the last byte of a block.
TEST(DosReadLineTest, ACarriageReturnAtTheEndOfABlock) {
  TempDir dir;
  // After 511 letters the CR is byte 512, and the byte that decides whether an LF belongs to it
  // lies in the next block. Both inputs must give 512 and then "y".
  std::string x511(511, 'x');
  for (const char* after : {"\r\ny", "\ry"}) {
    SCOPED_TRACE(after);
    dir.Write("edge", x511 + after);
    DosHandle file(DosOpen(dir.File("edge").c_str(), DOS_READ));
    EXPECT_EQ(ReadAll(file.get(), 2000), (Lines{{512, x511}, {1, "y"}, {0, ""}}));
  }
}

// A pipe cannot be moved back, so bytes read beyond a line would be lost to the next call.
TEST(DosReadLineTest, APipeIsReadByteByByte) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  DosHandle reader(ends[0]);
  std::string bytes = "ab\r\ncd\nlonger\r\nz";
  ASSERT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  // Without this close the last read would wait for more data and never see the end.
  close(ends[1]);
  EXPECT_EQ(ReadAll(reader.get(), 5),
            (Lines{{3, "ab"}, {3, "cd"}, {4, "long"}, {3, "er"}, {1, "z"}, {0, ""}}));
}

TEST(DosReadLineTest, ErrorsAndBadBuffers) {
  char line[4];
  EXPECT_EQ(DosReadLine(-1, line, sizeof line), -1);
  EXPECT_EQ(LastDosError, 6);
  // A size of 1 has room for the terminator only, so it is refused.
  EXPECT_EQ(DosReadLine(0, line, 1), -1);
  EXPECT_EQ(LastDosError, 87);
}

}  // namespace
