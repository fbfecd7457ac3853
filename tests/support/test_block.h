// A block shared with the editor, as the launcher makes it, for tests that
// run the editor in-process.
#pragma once

#include <cstdint>
#include <string>

class TestBlock {
 public:
  TestBlock();
  ~TestBlock();
  TestBlock(const TestBlock&) = delete;
  TestBlock& operator=(const TestBlock&) = delete;

  uint8_t* bytes() const { return bytes_; }
  // The editor's argument that names this block.
  std::string Argument() const { return "/pw=" + std::to_string(fd_); }

 private:
  int fd_ = -1;
  uint8_t* bytes_ = nullptr;
};
