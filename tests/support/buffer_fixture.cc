/*
 * Gives each storage test an empty buffer and resets the globals afterwards, since the arena,
 * view, flags and stamp outlive the test object. Lines are written and read through the storage
 * calls themselves, and ExpectArenaConsistent checks the records underneath against the line
 * table.
 */
#include "tests/support/buffer_fixture.h"

#include <map>

#include "core/console/bios_keys.h"
#include "core/console/text_characters.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/temp_files.h"
#include "storage/text_codes.h"
#include "storage/undo.h"
#include "storage/virtual_file.h"

void BufferFixture::SetUp() {
  console.OnExhausted([this] {
    // The screen is copied before Return is queued, while the box is still up.
    boxes.push_back(Screen());
    console.Key(KEY_RETURN);
    return true;
  });
  SetTempDirectory(tempFolder.path().c_str());
  // The reserve is asked for on top, so that 65536 bytes remain for the buffer.
  ASSERT_EQ(ArenaInit(65536 + kArenaChildReserve), 65536u);
  View = EditView{};
  BufferFlags = 0;
  LineBuffer.clear();
}

void BufferFixture::TearDown() {
  LineLengthLimit = kMaxLineLength;  // lowered by tests of the limit
  ForgetOwedVirtualFile();  // an image a test left owed is no other test's
  ArenaRelease();
  BufferFlags = 0;
  BufferCodes = TextCodes{};  // another test's text has its own codes
  View = EditView{};
  ReleaseBufferName();
  BufferStamp = FileStamp{};  // the next test's file was never read
  SetTempDirectory("");
}

std::string BufferFixture::Screen() const {
  std::string text;
  for (int y = 0; y < console.Rows(); ++y) {
    std::string row = console.Text(y);
    // A blank row gives npos, and npos + 1 wraps to 0, so the whole row is erased.
    row.erase(row.find_last_not_of(' ') + 1);
    text += row + "\n";
  }
  return text;
}

void BufferFixture::Answer(KeyCode key) {
  console.Then([this] { boxes.push_back(Screen()); }).Key(key);
}

void BufferFixture::Answer(const char* letters) {
  console.Then([this] { boxes.push_back(Screen()); }).Keys(letters);
}

bool BufferFixture::Insert(uint32_t line) {
  bool inserted = InsertLine(line);
  BufferFlags &= ~BUF_LINE_DIRTY;
  return inserted;
}

std::vector<std::string> BufferFixture::Lines() const {
  std::vector<std::string> lines;
  // lastLine is an index, so a buffer whose lastLine is 0 still yields one line.
  for (uint32_t i = 0; i <= Arena.lastLine; ++i) {
    TextLine text;
    GetLine(i, &text);
    lines.push_back(TextBytes(text));
  }
  return lines;
}

void BufferFixture::SetLines(const std::vector<std::string>& lines) {
  ArenaClear();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      ASSERT_TRUE(InsertLine(static_cast<uint32_t>(i)));
    }
    ASSERT_TRUE(PutLine(TextOf(lines[i]).c_str(), static_cast<uint32_t>(i), lines[i].size()));
  }
  BufferFlags = 0;
  UndoReset();
}

void BufferFixture::Command(const std::function<void()>& body) {
  UndoBeginCommand(View.cursorColumn);
  body();
  UndoEndCommand();
}

void BufferFixture::ExpectArenaConsistent() const {
  std::map<uint32_t, int> live;
  uint32_t offset = 0;
  while (offset < Arena.top) {
    LineRecord record = Arena.Record(offset);
    // Dead records are stepped over but not listed. A record reaching past top would leave offset
    // above it and fail the check below.
    if (record.Live()) live[offset] = 0;
    offset += record.Extent();
  }
  ASSERT_EQ(offset, Arena.top) << "records tile the area";
  LineTable table = Arena.Table();
  for (uint32_t line = 0; line <= Arena.lastLine; ++line) {
    uint32_t value = table.Get(line);
    if (value == NO_RECORD) continue;
    auto hit = live.find(value);
    ASSERT_NE(hit, live.end()) << "line " << line << " names no live record";
    ++hit->second;
  }
  // A count of 0 means a record no line reaches, 2 a record shared by two lines.
  for (const auto& [record, names] : live) {
    EXPECT_EQ(names, 1) << "live record " << record << " is named by " << names << " lines";
  }
}
