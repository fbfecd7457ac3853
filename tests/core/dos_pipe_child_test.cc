/*
 * Runs DosPipeChild against real programs: cat as an echo, and sh as a program that ends at once.
 * Each test starts its own child, talks to it through Write, ReadLine or Exchange, and gives its
 * reads a time limit in milliseconds. A child that cannot start or has ended must show in the
 * return values, without hanging or killing the test.
 */
#include "core/dos/dos_pipe_child.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

char* Arg(const char* text) {
  return const_cast<char*>(text);
}

TEST(DosPipeChild, LinesGoBackAndForth) {
  DosPipeChild child;
  char* argv[] = {Arg("cat"), nullptr};
  ASSERT_TRUE(child.Start("cat", argv));
  ASSERT_TRUE(child.Write("one\ntwo\n"));
  std::string line;
  ASSERT_TRUE(child.ReadLine(&line, 2000));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(child.ReadLine(&line, 2000));
  EXPECT_EQ(line, "two");
  // Nothing more comes: the read gives up after its time.
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(child.ReadLine(&line, 200));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(DosPipeChild, ExchangeOfMoreThanThePipesHoldDoesNotDeadlock) {
  DosPipeChild child;
  char* argv[] = {Arg("cat"), nullptr};
  ASSERT_TRUE(child.Start("cat", argv));
  // 3 << 20 is 3 MiB. cat sends it back while input is still being written, so writing it all
  // before reading would block both sides on full pipes.
  std::string input(3 << 20, 'x'), output;
  size_t reported = 0;
  ASSERT_TRUE(child.Exchange(input, &output, 5000, [&](size_t done) { reported = done; }));
  EXPECT_EQ(output.size(), input.size());
  EXPECT_GT(reported, 0u);
}

TEST(DosPipeChild, AMissingProgramOrOneThatDiesIsReported) {
  DosPipeChild child;
  char* missing[] = {Arg("no-such-program-here"), nullptr};
  EXPECT_FALSE(child.Start("no-such-program-here", missing));
  EXPECT_FALSE(child.Running());
  char* dies[] = {Arg("sh"), Arg("-c"), Arg("exit 3"), nullptr};
  ASSERT_TRUE(child.Start("sh", dies));
  std::string line;
  // sh prints nothing, so the read ends without a line.
  EXPECT_FALSE(child.ReadLine(&line, 2000));
  // Writing to it does not end the program with SIGPIPE.
  for (int i = 0; i < 100; ++i) child.Write(std::string(65536, 'y'));
  EXPECT_EQ(child.Stop(), 3);
  EXPECT_FALSE(child.Running());
  EXPECT_EQ(child.Stop(), -1) << "nothing runs any more";
}

}  // namespace
