// The launcher's side of the block shared with the editor: memory with no
// name in the file system, so nothing can be left behind.
#pragma once

#include <cstdint>

class SharedBlock {
 public:
  SharedBlock() = default;
  ~SharedBlock();
  SharedBlock(const SharedBlock&) = delete;
  SharedBlock& operator=(const SharedBlock&) = delete;

  // Creates and maps the block and sets its signatures.
  bool Create();
  int fd() const { return fd_; }
  uint8_t* bytes() const { return bytes_; }

 private:
  int fd_ = -1;
  uint8_t* bytes_ = nullptr;
};
