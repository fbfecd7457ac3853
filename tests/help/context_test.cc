/*
 * Exercises the stack of help topics through its push, pop, current and clear calls. The stack is
 * global, so each test clears it first; the second test also takes out the memory failure hook and
 * puts it back at the end.
 */
#include "help/context.h"

#include <gtest/gtest.h>

#include "core/heap.h"

namespace {

TEST(HelpContext, IsAStackWhoseEmptyStateMeansNoTopic) {
  ClearHelpContext();
  EXPECT_EQ(CurrentHelpContext(), -1);
  // Topic 0 is a valid entry too, so a pop's 0 does not prove an empty stack; -1 from
  // CurrentHelpContext does.
  EXPECT_EQ(PopHelpContext(), 0);
  PushHelpContext(26);
  PushHelpContext(0);
  PushHelpContext(51);
  EXPECT_EQ(CurrentHelpContext(), 51);
  EXPECT_EQ(PopHelpContext(), 51);
  EXPECT_EQ(CurrentHelpContext(), 0);
  EXPECT_EQ(PopHelpContext(), 0);
  EXPECT_EQ(PopHelpContext(), 26);
  EXPECT_EQ(CurrentHelpContext(), -1);
  PushHelpContext(8);
  PushHelpContext(75);
  ClearHelpContext();
  EXPECT_EQ(CurrentHelpContext(), -1);
}

TEST(HelpContext, APushWithoutMemoryDoesNotMakeALaterPopTakeAnOuterTopic) {
  ClearHelpContext();
  MemFailureHook hook = MemSetFailureHook(nullptr);
  PushHelpContext(26);
  // The next allocation fails, so 33 is lost while 34 is stored.
  MemInjectFailure(0);
  PushHelpContext(33);  // lost
  PushHelpContext(34);
  EXPECT_EQ(CurrentHelpContext(), 34);
  EXPECT_EQ(PopHelpContext(), 34);
  EXPECT_EQ(PopHelpContext(), 0) << "the lost push's own pop";
  EXPECT_EQ(CurrentHelpContext(), 26);
  EXPECT_EQ(PopHelpContext(), 26);
  MemInjectFailure(0);
  PushHelpContext(5);  // lost on the empty stack
  PushHelpContext(6);
  EXPECT_EQ(PopHelpContext(), 6);
  EXPECT_EQ(PopHelpContext(), 0);
  PushHelpContext(7);
  EXPECT_EQ(CurrentHelpContext(), 7);
  ClearHelpContext();
  MemSetFailureHook(hook);
}

}  // namespace
