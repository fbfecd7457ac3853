// The clock in the top right corner, or the free memory.
#include "shell/idle_info.h"

#include <gtest/gtest.h>

#include <string>

#include "core/console/bios_keys.h"
#include "storage/buffer.h"
#include "tests/support/shell_fixture.h"

namespace {

class IdleInfoTest : public ShellFixture {
 protected:
  // The last eight of the 80 columns, just enough for a time such as "09:05.07".
  std::string Corner() const { return console.Text(0, 72, 8); }
  // Spoils the corner, so that a second drawing of the same time can be told from no drawing at
  // all.
  void Scribble() { ScreenPutString(0, "xxxxxxxx", 72, 0); }
};

TEST_F(IdleInfoTest, TheTimeIsRewrittenWhenTheSecondChangesOrWhenForced) {
  console.now.hour = 9;
  console.now.minute = 5;
  console.now.second = 7;
  ShowIdleInfo(1);
  EXPECT_EQ(Corner(), "09:05.07");
  EXPECT_TRUE(ui.RowHas(38, 72, 0, 8));
  Scribble();
  ShowIdleInfo(0);
  EXPECT_EQ(Corner(), "xxxxxxxx") << "the same second is not shown again";
  ShowIdleInfo(1);
  EXPECT_EQ(Corner(), "09:05.07");
  console.now.second = 8;
  ShowIdleInfo(0);
  EXPECT_EQ(Corner(), "09:05.08");
}

TEST_F(IdleInfoTest, DisplayMemoryShowsTheFreeMemoryInEightCells) {
  BufferFlags |= BUF_DISPLAY_MEMORY;
  // The corner ends at the right edge, so one character too many would land at the start of row 1.
  std::string below = console.Text(1, 0, 8);
  ShowIdleInfo(1);
  std::string corner = Corner();
  // The number stands at the right with blanks before it; from its first digit on, digits must
  // fill the field.
  size_t digits = corner.find_first_not_of(' ');
  ASSERT_NE(digits, std::string::npos);
  EXPECT_EQ(corner.find_first_not_of("0123456789", digits), std::string::npos) << corner;
  EXPECT_GT(std::stoul(corner), 60000u) << "at least the arena's gap";
  EXPECT_EQ(console.Text(1, 0, 8), below) << "nothing runs on into the next row";
}

TEST_F(IdleInfoTest, TheIdleHookShowsTheTimeWhileTheReaderWaits) {
  EventSetHook(
      [](int, const char*) {
        ShowIdleInfo(0);
        return 0;
      },
      HOOK_IDLE);
  // The hook does not force the drawing, so the second has to change before the idle tick.
  console.now.second = 42;
  console.Idle(1).Key(KEY_RIGHT);
  EventGet();
  // The hook is global and would otherwise stay set after this test.
  EventSetHook(nullptr, HOOK_IDLE);
  EXPECT_EQ(Corner(), "12:00.42");
}

}  // namespace
