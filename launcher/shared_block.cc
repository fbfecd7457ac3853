#include "launcher/shared_block.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/launcher_block.h"

namespace {

// Without memfd, an unlinked temporary file serves: its name is gone before
// anything can run, so it dies with the last descriptor.
int AnonymousFile() {
  int fd = memfd_create("penwright-block", MFD_CLOEXEC);
  if (fd >= 0) return fd;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pwblock.XXXXXX";
  fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd >= 0) unlink(pattern.c_str());
  return fd;
}

}  // namespace

SharedBlock::~SharedBlock() {
  if (bytes_) munmap(bytes_, kLauncherBlockSize);
  if (fd_ >= 0) close(fd_);
}

bool SharedBlock::Create() {
  fd_ = AnonymousFile();
  if (fd_ < 0) return false;
  if (ftruncate(fd_, kLauncherBlockSize) != 0) return false;
  void* map = mmap(nullptr, kLauncherBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (map == MAP_FAILED) return false;
  bytes_ = static_cast<uint8_t*>(map);
  LauncherBlockInit(bytes_);
  return true;
}
