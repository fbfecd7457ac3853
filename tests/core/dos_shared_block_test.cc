/*
 * Checks attaching a shared memory block by a descriptor number that arrives as text. The fixture
 * provides a memory file of 4096 bytes. One test moves bytes both ways between the mapping and the
 * file, and the other offers bad texts, sizes and descriptors, which must yield null and set
 * LastDosError.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "core/dos/dos.h"
#include "tests/support/temp_dir.h"

namespace {

class SharedBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    memfd_ = memfd_create("pw-block-test", 0);
    ASSERT_GE(memfd_, 0);
    // A new memory file has length 0, and the attach needs a full 4096 bytes behind it.
    ASSERT_EQ(ftruncate(memfd_, 4096), 0);
  }
  void TearDown() override {
    if (memfd_ >= 0) close(memfd_);
  }
  // Stays -1 if creation fails, so TearDown has nothing to close.
  int memfd_ = -1;
};

TEST_F(SharedBlockTest, AttachesTheLaunchersMemory) {
  uint8_t* block = DosAttachSharedBlock(std::to_string(memfd_).c_str(), 4096);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(LastDosError, 0);
  // The descriptor was made without this flag, so the attach itself must have set it; programs
  // started later do not inherit the block.
  EXPECT_NE(fcntl(memfd_, F_GETFD) & FD_CLOEXEC, 0);
  block[275] = 1;
  block[4095] = 0x5A;
  uint8_t seen[2] = {};
  ASSERT_EQ(pread(memfd_, &seen[0], 1, 275), 1);
  ASSERT_EQ(pread(memfd_, &seen[1], 1, 4095), 1);
  EXPECT_EQ(seen[0], 1);
  EXPECT_EQ(seen[1], 0x5A);
  const uint8_t restart = 0;
  ASSERT_EQ(pwrite(memfd_, &restart, 1, 275), 1);
  EXPECT_EQ(block[275], 0);
  munmap(block, 4096);
}

TEST_F(SharedBlockTest, RefusesEverythingElse) {
  std::string fd = std::to_string(memfd_);
  TempDir dir;
  dir.Write("small", std::string(100, 'x'));
  dir.Write("big", std::string(8192, 'x'));
  // Writable but only 100 bytes long, so size is the reason for refusal; the next file is big
  // enough but read-only.
  int small = open(dir.File("small").c_str(), O_RDWR | O_CLOEXEC);
  int readOnly = open(dir.File("big").c_str(), O_RDONLY | O_CLOEXEC);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // Done after the other opens, since one of them could otherwise receive the freed number and
  // make it valid again.
  int closed = dup(memfd_);
  close(closed);
  // The text must be digits and nothing else, without sign, blank or tail. A size of 4097 is one
  // byte more than the memory file has.
  struct Case {
    std::string notation;
    size_t size;
  } cases[] = {
      {"", 4096},
      {"abc", 4096},
      {"-" + fd, 4096},
      {"+" + fd, 4096},
      {" " + fd, 4096},
      {fd + " ", 4096},
      {fd + "x", 4096},
      {"=" + fd, 4096},
      {"99999999999999999999", 4096},
      {fd, 4097},
      {fd, 0},
      {std::to_string(small), 4096},
      {std::to_string(readOnly), 4096},
      {std::to_string(ends[0]), 4096},
      {std::to_string(closed), 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notation + " size " + std::to_string(c.size));
    EXPECT_EQ(DosAttachSharedBlock(c.notation.c_str(), c.size), nullptr);
    EXPECT_NE(LastDosError, 0);
  }
  EXPECT_EQ(DosAttachSharedBlock(nullptr, 4096), nullptr);
  close(small);
  close(readOnly);
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
