/*
 * Stores bytes, words and strings in numbered slots and reads them back, checking lengths,
 * defaults and refusals. The slots outlive a single test, so the fixture clears them after each
 * one. Two tests store a good value first and then make a second store fail, because a refused
 * store must leave the old value readable.
 */
#include "core/varstore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/heap.h"

namespace {

class VarStoreTest : public ::testing::Test {
 protected:
  void TearDown() override { VarClear(); }
};

TEST_F(VarStoreTest, EmptySlotsReadTheDefaultAndOutOfRangeReadsNull) {
  int def = 7;
  // 206 is the last valid slot; past it the caller's default is not used either.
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
  // Armed only once "latex" is stored, so the failure hits the replacement and not the first
  // store.
  MemInjectFailure(0);
  EXPECT_FALSE(VarSetString(90, "tex"));
  EXPECT_STREQ(VarGetString(90), "latex");
}

TEST_F(VarStoreTest, ShortOrUnterminatedValuesNeverReadPastTheirBlock) {
  ASSERT_TRUE(VarSet(1, "\x48", 1));
  EXPECT_EQ(VarGetWord(1), 0x48);
  EXPECT_EQ(VarGetLong(1), 0x48u);
  const uint8_t* raw = static_cast<const uint8_t*>(VarGet(1, kVarZero));
  EXPECT_EQ(raw[1] | raw[2] | raw[3], 0) << "a word read at the pointer sees zeros";
  ASSERT_TRUE(VarSet(90, "tex", 3));
  EXPECT_STREQ(VarGetString(90), "tex");
  EXPECT_EQ(VarLength(90), 3u);
  ASSERT_TRUE(VarSet(91, "", 0));
  EXPECT_NE(VarGet(91, nullptr), nullptr) << "a value of no bytes is still a value";
  EXPECT_STREQ(VarGetString(91, "default"), "");
}

TEST_F(VarStoreTest, ValuesTooLongForAProfileRecordAreRefused) {
  // One byte more than 65535, the largest length that fits in 16 bits.
  std::string big(65536, 'x');
  ASSERT_TRUE(VarSetString(66, "keep"));
  EXPECT_FALSE(VarSet(66, big.data(), big.size()));
  EXPECT_STREQ(VarGetString(66), "keep");
  EXPECT_TRUE(VarSet(66, big.data(), 65535));
}

TEST_F(VarStoreTest, SwapExchangesSlots) {
  VarSetString(5, "a.tex");
  VarSwap(5, 6);
  EXPECT_EQ(VarGet(5, nullptr), nullptr);
  EXPECT_STREQ(VarGetString(6), "a.tex");
  // Five characters and the terminator: the length moves with the value.
  EXPECT_EQ(VarLength(6), 6u);
}

}  // namespace
