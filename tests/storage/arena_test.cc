/*
 * Exercises the arena that stores a buffer's lines: records of two header bytes plus text lie end
 * to end from offset 0, and a line table at the upper end names the record of each line. New
 * records go into the gap between the two, or into a dead record when the gap is too small.
 * Packing closes the holes that replaced lines leave behind. The tests work on the global Arena,
 * Undos and BufferFlags, so the fixture builds a small arena before each test and releases it
 * afterwards.
 */
#include "storage/memory/arena.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"
#include "editor/pack_command.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/memory/statistics.h"
#include "storage/undo.h"
#include "tests/support/ui_screen.h"
#include "ui/message_line.h"

namespace {

// Records written the way PutLine writes them, without its report.
class ArenaTest : public ::testing::Test {
 protected:
  // ArenaInit keeps kArenaChildReserve back from the size asked for, so the reserve is added here
  // to end up with exactly kSmallArena bytes.
  void SetUp() override { ASSERT_EQ(ArenaInit(kSmallArena + kArenaChildReserve), kSmallArena); }
  void TearDown() override {
    ArenaRelease();
    BufferFlags = 0;
  }

  static constexpr uint32_t kSmallArena = 65536;

  // The text may have at most 255 bytes, since its length is stored in one byte. When no room is
  // found the function returns before the table is touched, and the line keeps its old record.
  uint32_t Put(uint16_t line, const std::string& text) {
    // The undo entry takes the old offset from the table, so it has to be made before the slot is
    // overwritten below.
    UndoRecord(line, Arena.Table().Get(line), 0);
    uint32_t offset = AllocateRecord(static_cast<uint8_t>(text.size()), line);
    if (offset == NO_RECORD) return offset;
    LineRecord record = Arena.Record(offset);
    record.SetState(RECORD_LIVE);
    record.SetLength(static_cast<uint8_t>(text.size()));
    std::memcpy(record.Text(), text.data(), text.size());
    Arena.Table().Set(line, offset);
    return offset;
  }
  uint16_t AddLine() {
    ++Arena.lastLine;
    Arena.Table().Set(Arena.lastLine, NO_RECORD);
    return Arena.lastLine;
  }
  // A line without a record and a line with an empty record both give "".
  std::string Text(uint16_t line) {
    uint32_t offset = Arena.Table().Get(line);
    if (offset == NO_RECORD) return "";
    LineRecord record = Arena.Record(offset);
    EXPECT_TRUE(record.Live()) << "line " << line;
    return std::string(reinterpret_cast<char*>(record.Text()), record.Length());
  }
  uint32_t Gap() { return Arena.LowSlot() - Arena.top; }
  // Adds filler lines until the gap is exactly gap bytes.
  void FillGapTo(uint32_t gap) {
    // The line is added before the gap is measured because its slot shrinks the gap too. gap must
    // be above 0, since a record goes to the top only while the gap is larger than the record.
    for (;;) {
      uint16_t line = AddLine();
      uint32_t rest = Gap() - gap;
      // A record that is not the last leaves at least 6 bytes: 4 for the next slot and 2 for the
      // smallest record. With 255 bytes to fill, 249 are taken; the next slot uses 4 of the other
      // 6, and an empty record of 2 closes the rest exactly.
      uint32_t extent = rest <= 251 ? rest : std::min<uint32_t>(251, rest - 6);
      ASSERT_NE(Put(line, std::string(extent - 2, 'f')), NO_RECORD);
      if (extent == rest) break;
    }
    ASSERT_EQ(Gap(), gap);
  }
};

TEST(ArenaInitTest, TakesTheDesignedSizeAndRefusesBelow128K) {
  EXPECT_EQ(ArenaInit(), kArenaSize);
  EXPECT_EQ(Arena.tableEnd, kArenaSize - 4);
  EXPECT_EQ(Arena.top, 0u);
  EXPECT_EQ(Arena.lastLine, 0);
  EXPECT_EQ(Arena.Table().Get(0), NO_RECORD) << "line 0 starts empty, naming no record";

  EXPECT_EQ(ArenaInit(2 * kArenaSize), kArenaSize) << "never more than the designed size";
  // Of 131087 bytes, 65551 are left after the reserve, and the 15 odd ones are dropped.
  EXPECT_EQ(ArenaInit(131072 + 15), 65536u) << "64 KB stay with the system";

  testing::internal::CaptureStdout();
  // One byte below 128 KB there is no small arena instead: the result is 0, base stays null and
  // the error goes to standard output, which is captured for that reason.
  EXPECT_EQ(ArenaInit(131071), 0u);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Penwright Error 0x4000: Edit buffer not allocatable\n");
  EXPECT_EQ(Arena.base, nullptr);
  EXPECT_EQ(ArenaRelease(), 1) << "releasing without a block is harmless";
}

TEST_F(ArenaTest, TheTopIsUsedOnlyWhileTheGapStaysLargerThanTheRecord) {
  struct Case {
    uint32_t gap;
    bool deadRecordOfNeed;
    bool atTop;
    bool fails;
  } cases[] = {
      {12, false, true, false},  // one byte to spare
      {11, false, false, true},  // exactly need: first fit, which finds nothing
      {11, true, false, false},  // exactly need: the dead record of need is reused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    // Each case starts with a new arena, as the one before has filled its own.
    ASSERT_EQ(ArenaInit(kSmallArena + kArenaChildReserve), kSmallArena);
    uint32_t dead = NO_RECORD;
    uint16_t target = AddLine();
    Put(target, "old");
    if (c.deadRecordOfNeed) {
      uint16_t line = AddLine();
      // The record has 11 bytes of text and 2 of header, 13 in all. Reusing it for need 11 leaves
      // exactly the header, which is why the new record starts at dead + 2.
      dead = Put(line, std::string(11, 'd'));
      Put(line, "x");  // the 11-byte record dies
    }
    FillGapTo(c.gap);
    uint32_t top = Arena.top;
    // Read before the line is replaced, because afterwards the table no longer leads to the old
    // record.
    uint32_t old = Arena.Table().Get(target);
    // A history whose oldest change gave up the dead record.
    UndoReset();
    // After the reset entry 0 is the sentinel. Entry 1 names the dead record, entry 2 names none,
    // and the Put below becomes entry 3. Reusing the dead record therefore moves the sentinel to
    // entry 1.
    for (uint32_t named : {dead, NO_RECORD}) {
      UndoBeginCommand(View.cursorColumn);
      UndoRecord(0, named, 0);
      UndoEndCommand();
    }

    UndoBeginCommand(View.cursorColumn);
    uint32_t offset = Put(target, "new text!");  // need = 11
    UndoEndCommand();
    if (c.fails) {
      EXPECT_EQ(offset, NO_RECORD);
      EXPECT_EQ(Arena.top, top);
      EXPECT_EQ(Text(target), "old") << "nothing changes when the arena is full";
    } else if (c.atTop) {
      EXPECT_EQ(offset, top);
      EXPECT_EQ(Arena.top, top + 11);
      EXPECT_FALSE(Undos.entries[Undos.current].flags & UNDO_OLDEST);
    } else {
      EXPECT_EQ(offset, dead + 2) << "the new record fills the dead one's extent";
      EXPECT_EQ(Arena.Record(dead).State(), RECORD_DEAD);
      EXPECT_EQ(Arena.Record(dead).Length(), 0) << "a dead record of length 0 stays in front";
      EXPECT_EQ(Arena.top, top);
      // The change that gave up the reused record can no longer be undone:
      // its entry is the sentinel now, and only the later ones remain.
      EXPECT_EQ(Undos.current, 3);
      EXPECT_TRUE(Undos.entries[1].flags & UNDO_OLDEST);
      EXPECT_FALSE(Undos.entries[0].flags & UNDO_OLDEST);
      EXPECT_FALSE(Undos.entries[2].flags & UNDO_OLDEST);
    }
    if (!c.fails) {
      EXPECT_EQ(Text(target), "new text!");
      EXPECT_EQ(Arena.Record(old).State(), RECORD_DEAD);
    }
  }
}

TEST_F(ArenaTest, FirstFitTakesTheFirstDeadRecordLargeEnoughAndSplitsItFromTheEnd) {
  uint16_t a = AddLine(), b = AddLine(), c = AddLine();
  uint32_t small = Put(a, "abc");                  // extent 5, too small later
  uint32_t large = Put(b, std::string(40, 'L'));   // extent 42
  uint32_t second = Put(c, std::string(40, 'M'));  // extent 42
  Put(a, "a"), Put(b, "b"), Put(c, "c");           // all three die
  // The line is added before the filling, so that its slot is already paid for and the gap is
  // still 4 when the record of 22 bytes is asked for.
  uint16_t d = AddLine();
  FillGapTo(4);
  uint32_t offset = Put(d, std::string(20, 'n'));  // need 22
  // The new record takes the last 22 of the 40 text bytes. The dead record keeps its header and 18
  // bytes, so 2 + 18 + 22 still make the old extent of 42.
  EXPECT_EQ(offset, large + 2 + (40 - 22));
  EXPECT_EQ(Arena.Record(large).Length(), 18);
  EXPECT_EQ(Arena.Record(small).Length(), 3) << "the small dead record is passed over";
  EXPECT_EQ(Arena.Record(second).Length(), 40);
  EXPECT_EQ(Text(d), std::string(20, 'n'));
  EXPECT_EQ(Text(b), "b");
  // The records still tile the area from base to top.
  uint32_t walk = 0;
  while (walk < Arena.top) walk += Arena.Record(walk).Extent();
  EXPECT_EQ(walk, Arena.top);
}

TEST_F(ArenaTest, PackSqueezesOutDeadRecordsAndKeepsEveryLine) {
  MemoryConsole console;
  uint16_t lines[6];
  for (uint16_t& line : lines) line = AddLine();
  for (int round = 0; round < 3; ++round) {
    // Each line is written three times and leaves two dead records; the last round gives texts of
    // i + 15 bytes, the ! included.
    for (int i = 0; i < 6; ++i) Put(lines[i], std::string(i + round * 7, char('a' + i)) + "!");
  }
  uint32_t live = 0;
  // Summed before packing, since this is where the top must lie once the dead records are gone.
  for (uint16_t line : lines) live += Arena.Record(Arena.Table().Get(line)).Extent();
  ASSERT_TRUE(CanUndo());

  EXPECT_EQ(PackArena(), 0);
  EXPECT_EQ(Arena.top, live);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Text(lines[i]), std::string(i + 14, char('a' + i)) + "!");
  EXPECT_EQ(Text(0), "") << "a line without a record keeps none";
  EXPECT_FALSE(CanUndo()) << "the undo ring is emptied";
  EXPECT_EQ(MessageKind, MSG_KIND_INFO);
  EXPECT_EQ(console.Text(24).substr(0, 11), "pack done. ");
}

TEST_F(ArenaTest, PackWithoutDeadRecordsMovesNothing) {
  MemoryConsole console;
  for (int i = 0; i < 5; ++i) Put(AddLine(), std::string(10 + i, 'x'));
  ASSERT_TRUE(CanUndo());
  // The whole used area is compared byte for byte. The undo ring is emptied even though no record
  // moves.
  std::vector<uint8_t> before(Arena.base, Arena.base + Arena.top);
  EXPECT_EQ(PackArena(), 0);
  EXPECT_EQ(std::vector<uint8_t>(Arena.base, Arena.base + Arena.top), before);
  EXPECT_FALSE(CanUndo());
  EXPECT_EQ(console.Text(24).substr(0, 11), "pack done. ");
}

TEST_F(ArenaTest, PackStopsWhenTheCursorLineCannotBeStored) {
  UiScreen ui;
  MemoryConsole& console = ui.console;
  bool boxShown = false;
  // The script runs while the error box is up: it notes whether the text appears in one of the 25
  // rows, then Enter closes the box so that PackArena can return.
  console
      .Then([&] {
        for (int y = 0; y < 25; ++y)
          boxShown |= console.Text(y).find("Out of memory") != std::string::npos;
      })
      .Key(KEY_RETURN);
  Put(0, "one");
  // Replacing "one" leaves a dead record, so a pack that went ahead would lower the top.
  Put(0, "two");
  FillGapTo(40);
  uint32_t top = Arena.top;
  // The edited line needs 202 bytes, more than the gap of 40 and more than the dead record offers.
  // The dirty flag makes PackArena store it first, and when that fails it stops before it moves
  // anything.
  LineBuffer = TextLine(200, 'w');
  View.cursorLine = 0;
  BufferFlags |= BUF_LINE_DIRTY;
  PackArena();
  EXPECT_EQ(Arena.top, top);
  EXPECT_EQ(Text(0), "two");
  EXPECT_EQ(MessageKind, MSG_KIND_ERROR);
  EXPECT_TRUE(boxShown);
  EXPECT_EQ(console.Text(24).substr(0, 20), "pack not available. ");
}

std::vector<std::string> FigureTexts() {
  ArenaFigures figures = ArenaStatistics();
  std::vector<std::string> texts;
  for (int i = 0; i < kArenaFigureCount; ++i) {
    char text[80];
    ArenaFigureText(figures, i, text, sizeof text);
    texts.push_back(text);
  }
  return texts;
}

TEST_F(ArenaTest, StatisticsOfAFreshAndAFragmentedArena) {
  // Replaces the fixture's small arena with one of the full size, on which the expected figures
  // are based.
  ASSERT_EQ(ArenaInit(), kArenaSize);
  EXPECT_EQ(FigureTexts(), (std::vector<std::string>{
                               "Total free: 983024 Bytes",
                               "Total used:      0 Bytes",
                               "Total allocated: 983024 Bytes",
                               "Percentage of free memory: 100.0%",
                               "Largest frame: 983024 Bytes",
                               "Lost frames:      0 Bytes",
                               "Percentage of unfragmented memory: 100.0%",
                           }));

  // Two lines of 98 bytes, one of them replaced by 8: 100 dead bytes.
  uint16_t line = AddLine();
  Put(0, std::string(98, 'x'));
  Put(line, std::string(98, 'y'));
  Put(line, std::string(8, 'z'));
  ArenaFigures f = ArenaStatistics();
  int32_t gap = static_cast<int32_t>(kArenaSize - 4 - 4 - 210 + 4);
  EXPECT_EQ(f.largestFrame, gap);
  EXPECT_EQ(f.totalFree, gap + 100);
  EXPECT_EQ(f.totalUsed, 110 + 4);
  EXPECT_EQ(f.lostFrames, 0);
  // 982810 of 982910 free bytes are in one piece, which is 999.8 per mille. The division cuts this
  // to 999, shown as 99.9%.
  EXPECT_EQ(f.unfragmentedPermille, int32_t(int64_t{gap} * 1000 / (gap + 100)));
  EXPECT_EQ(FigureTexts()[6], "Percentage of unfragmented memory: 99.9%");
  EXPECT_GT(MeasureFreeMemory(), 0u);
}

}  // namespace
