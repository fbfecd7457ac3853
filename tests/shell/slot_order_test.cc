// The order of the file slots: comparing paths, sorting and moving slots
// with the current and previous slot following their files.
#include "shell/slot_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/varstore.h"
#include "editor/file_slots.h"
#include "storage/buffer.h"

namespace {

using Strings = std::vector<std::string>;

// The slots live in the store and in the globals currentSlot and previousSlot, so the store is
// cleared after a test and the tests that look at the two globals set them first.
class SlotOrderTest : public ::testing::Test {
 protected:
  void TearDown() override { VarClear(); }
  // Clearing first makes the slots beyond the given paths read as free. The virtual file string
  // carries the path, so a test can tell that a slot's other data moved along with its path.
  void Slots(const Strings& paths) {
    VarClear();
    for (size_t s = 0; s < paths.size(); ++s) {
      VarSetString(kVarSlotPath + static_cast<int>(s), paths[s].c_str());
      VarSetString(kVarSlotVirtualFile + static_cast<int>(s), ("image of " + paths[s]).c_str());
    }
  }
  Strings Paths(size_t count) const {
    Strings paths;
    for (size_t s = 0; s < count; ++s) paths.push_back(SlotPath(static_cast<int>(s)));
    return paths;
  }
};

TEST_F(SlotOrderTest, ComparePaths) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
      {"/tex/a.tex", "/tex/b.tex", -1},
      {"/tex/B.tex", "/tex/a.tex", 1},       // case is ignored
      {"/tex/b.tex", "/tex/sub/a.tex", -1},  // a directory's own files first
      {"/tex/sub/a.tex", "/tex/a.tex", 1},
      {"/tex/a", "/tex/a.tex", 0},  // one ends: equal
      {"/tex/a.tex", "/TEX/A.TEX", 0},
      {"", "/tex/a.tex", 1},  // empty last
      {"/tex/a.tex", "", -1},
  };
  for (const Case& c : cases) {
    int result = ComparePaths(c.a, c.b);
    // The size of the result is left open, so it is reduced to -1, 0 or 1 before it is compared.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " : " << c.b;
  }
}

TEST_F(SlotOrderTest, SortPutsADirectorysFilesFirstAndFreeSlotsLast) {
  Slots({"/tex/b.tex", "", "/tex/sub/a.tex", "/tex/a.tex"});
  // Slot 3 holds a.tex, which sorts to 0, and slot 0 holds b.tex, which sorts to 1; both numbers
  // must follow their files.
  currentSlot = 3;
  previousSlot = 0;
  SortSlots();
  EXPECT_EQ(Paths(5), Strings({"/tex/a.tex", "/tex/b.tex", "/tex/sub/a.tex", "", ""}));
  EXPECT_EQ(currentSlot, 0);
  EXPECT_EQ(previousSlot, 1);
  EXPECT_STREQ(VarGetString(kVarSlotVirtualFile + 0), "image of /tex/a.tex");
}

TEST_F(SlotOrderTest, MovingShiftsTheSlotsBetween) {
  Slots({"s0", "s1", "s2", "s3", "s4", "s5", "s6"});
  currentSlot = 5;
  previousSlot = 3;
  // s5 goes to slot 2 and the slots 2 to 4 shift up by one, so the previous slot, on s3, turns
  // from 3 into 4.
  MoveSlot(5, 2);
  EXPECT_EQ(Paths(7), Strings({"s0", "s1", "s5", "s2", "s3", "s4", "s6"}));
  EXPECT_EQ(currentSlot, 2);
  EXPECT_EQ(previousSlot, 4);
  EXPECT_STREQ(VarGetString(kVarSlotVirtualFile + 2), "image of s5");
  MoveSlot(2, 5);  // and back
  EXPECT_EQ(Paths(7), Strings({"s0", "s1", "s2", "s3", "s4", "s5", "s6"}));
  EXPECT_EQ(currentSlot, 5);
  MoveSlot(2, 20);  // out of range: nothing
  EXPECT_EQ(Paths(7), Strings({"s0", "s1", "s2", "s3", "s4", "s5", "s6"}));
}

}  // namespace
