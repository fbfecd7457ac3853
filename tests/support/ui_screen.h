// A screen for toolkit tests: the in-memory console with the Standard
// palette, the toolkit's settings block as the program image holds it, an
// empty help context, and helpers to read what was drawn. Everything the
// toolkit keeps process-wide is put back when the screen goes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/console/memory_console.h"
#include "ui/toolkit.h"

class UiScreen {
 public:
  explicit UiScreen(int rows = 25);
  ~UiScreen();
  UiScreen(const UiScreen&) = delete;
  UiScreen& operator=(const UiScreen&) = delete;

  // Every cell a different character and attribute, so that a restored
  // cell can be told from a blank one.
  void FillPattern();
  std::vector<ScreenCell> Snapshot() const;
  // Attribute of a palette element in Standard.
  static uint8_t Attr(int element);
  // Characters of a row; character 0 reads as a blank.
  std::string Text(int y, int x, int width) const { return console.Text(y, x, width); }
  uint8_t Char(int x, int y) const { return console.Char(x, y); }
  uint8_t Attribute(int x, int y) const { return console.Attribute(x, y); }
  // True when cells x..x+width-1 of row y all have the attribute of element.
  bool RowHas(int element, int x, int y, int width) const;

  MemoryConsole console;

 private:
  ToolkitSettings saved_;
};
