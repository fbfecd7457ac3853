#include "core/varstore.h"

#include <gtest/gtest.h>

#include <cstring>

#include "storage/memory/heap.h"

namespace {

class VarStoreTest : public ::testing::Test {
 protected:
  void TearDown() override { VarClear(); }
};

TEST_F(VarStoreTest, EmptySlotsReadTheDefaultAndOutOfRangeReadsNull) {
  int def = 7;
  EXPECT_EQ(VarGet(206, &def), &def);
  EXPECT_EQ(VarGet(207, &def), nullptr);
  EXPECT_EQ(VarGet(-1, &def), nullptr);
  EXPECT_FALSE(VarSet(207, "x", 2));
  EXPECT_TRUE(VarSet(5, nullptr, 0));
  EXPECT_EQ(VarGet(5, nullptr), nullptr);
}

TEST_F(VarStoreTest, SetCopiesAndKeepsTheStoredLength) {
  char text[] = "abc";
  ASSERT_TRUE(VarSet(66, text, 4));
  text[0] = 'x';
  EXPECT_STREQ(static_cast<const char*>(VarGet(66, nullptr)), "abc");
  EXPECT_EQ(VarLength(66), 4u);
  EXPECT_TRUE(VarSetWord(1, 0x1234));
  EXPECT_EQ(VarGetWord(1), 0x1234);
  EXPECT_EQ(VarLength(1), 2u);
}

TEST_F(VarStoreTest, FailedAllocationKeepsTheOldValue) {
  ASSERT_TRUE(VarSetString(90, "latex"));
  MemInjectFailure(0);
  EXPECT_FALSE(VarSetString(90, "tex"));
  EXPECT_STREQ(VarGetString(90), "latex");
}

TEST_F(VarStoreTest, SwapExchangesSlots) {
  VarSetString(5, "a.tex");
  VarSwap(5, 6);
  EXPECT_EQ(VarGet(5, nullptr), nullptr);
  EXPECT_STREQ(VarGetString(6), "a.tex");
  EXPECT_EQ(VarLength(6), 6u);
}

}  // namespace
