// A fresh buffer in a small arena for the storage tests, with helpers that
// set and read its lines and run commands the way the dispatcher does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/console/memory_console.h"

class BufferFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The lines of the buffer, read with GetLine.
  std::vector<std::string> Lines() const;
  // Replaces the buffer by these lines with an empty history.
  void SetLines(const std::vector<std::string>& lines);
  // Runs one command between UndoBeginCommand and UndoEndCommand.
  void Command(const std::function<void()>& body);
  // Every live record is named by exactly one slot and every slot names a
  // live record or none; the records tile the area below top.
  void ExpectArenaConsistent() const;

  // Message boxes are answered with Return unless a test scripts keys.
  MemoryConsole console;
};
