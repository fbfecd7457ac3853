// A fresh buffer in a small arena for the storage tests, with helpers that
// set and read its lines and run commands the way the dispatcher does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_screen.h"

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

  // The screen as text, one row a line, trailing blanks cut.
  std::string Screen() const;
  // Answers the next box with key (or typed letters), keeping what it
  // showed in boxes.
  void Answer(KeyCode key);
  void Answer(const char* letters);
  // InsertLine as the editor uses it: the new line is then in its line
  // buffer, unchanged.
  bool Insert(uint32_t line);

  // Boxes the test did not script are answered with Return (the default
  // button); every box shown is kept in boxes.
  UiScreen ui;
  // The temporary folder of the test's virtual and clipboard files.
  TempDir tempFolder;
  MemoryConsole& console = ui.console;
  std::vector<std::string> boxes;
};
