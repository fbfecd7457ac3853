/*
 * Backs the block with an anonymous memory file, mapped shared and initialised; bytes() stays null
 * when creating, sizing or mapping it fails, and the destructor releases only what was obtained.
 */
#include "tests/support/test_block.h"

#include <sys/mman.h>
#include <unistd.h>

#include "core/launcher_block.h"

TestBlock::TestBlock() {
  fd_ = memfd_create("penwright-test-block", 0);
  if (fd_ < 0 || ftruncate(fd_, kLauncherBlockSize) != 0) return;
  void* map = mmap(nullptr, kLauncherBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (map == MAP_FAILED) return;
  bytes_ = static_cast<uint8_t*>(map);
  LauncherBlockInit(bytes_);
}

TestBlock::~TestBlock() {
  if (bytes_) munmap(bytes_, kLauncherBlockSize);
  if (fd_ >= 0) close(fd_);
}
