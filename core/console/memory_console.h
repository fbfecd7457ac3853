// The in-memory console of the tests: the program draws into the same cell
// pages as on a terminal, a script supplies keys, mouse reports and the
// passing of clock ticks, and the test reads cells and attributes back.
//
//   MemoryConsole console;            // 80 x 25, installed at once
//   console.Keys("abc").Key(KEY_RETURN).Then([&] { EXPECT_EQ(...); });
//
// Nothing ever blocks: a wait for the next tick consumes an Idle step of the
// script. When the program waits and the script is empty, the exhausted
// handler runs; the default one reports the stall and aborts, so a test that
// forgets its final key fails loudly instead of hanging.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "core/console/console.h"

class MemoryConsole : public ConsoleBackend {
 public:
  explicit MemoryConsole(int rows = 25, bool install = true);
  ~MemoryConsole() override;

  // Script steps, consumed in order.
  MemoryConsole& Key(KeyCode key, uint16_t shift = 0);
  // Each character typed as its BIOS key (letters and punctuation with their
  // US-layout scan codes; upper case with Shift held).
  MemoryConsole& Keys(std::string_view text);
  // A mouse report: the buttons now held and the pointer cell.
  MemoryConsole& Mouse(uint16_t buttons, int column, int row);
  // A turn of the wheel by notches (negative: up) with the pointer there.
  MemoryConsole& Wheel(int notches, int column, int row);
  // Characters typed on a terminal, in UTF-8, each the key the key decoder
  // makes of it: a character code page 437 has is its BIOS key, any other
  // kKeyCharacter with the character; a byte that is no UTF-8 rings the
  // bell when it is read.
  MemoryConsole& Typed(std::string_view utf8);
  // Text pasted into the terminal (code page 437).
  MemoryConsole& Paste(std::string_view text);
  // Left press and release on one cell.
  MemoryConsole& Click(int column, int row, uint16_t button = BUTTON_LEFT);
  // Lets ticks clock ticks pass with no input.
  MemoryConsole& Idle(uint32_t ticks);
  // Runs step when the program next looks for input at this point.
  MemoryConsole& Then(std::function<void()> step);
  // Called when the program waits and the script is empty; it may append
  // steps and return true, or return false to give up (abort).
  void OnExhausted(std::function<bool()> handler);
  bool ScriptEmpty() const { return script_.empty(); }

  // Reading what the program drew (the front's cell pages).
  ScreenCell Cell(int x, int y, int page = -1) const;  // page -1: the write page
  char32_t Character(int x, int y, int page = -1) const;
  // The code page 437 byte of a cell's character ('?' when it has none; 0
  // for an empty cell).
  uint8_t Char(int x, int y, int page = -1) const;
  uint8_t Attribute(int x, int y, int page = -1) const;
  // The characters of a row from column x, width cells, character 0 as ' '.
  std::string Text(int y, int x = 0, int width = kScreenColumns, int page = -1) const;
  // The same in UTF-8 as the terminal shows it: each cell its character,
  // a wide one once (a half whose other half was written over as a blank).
  std::string Shown(int y, int x = 0, int width = kScreenColumns, int page = -1) const;
  int Rows() const { return rows_; }

  // What the console showed last, and the machine's side effects.
  int bells = 0;
  int presents = 0;
  int shownPage = 0;
  int cursorColumn = 0, cursorRow = 0, cursorStart = 6, cursorEnd = 7;
  bool cursorVisible = true;
  bool open = false;
  // Called after each Present (progress shown during long work).
  std::function<void()> onPresent;

  // The clock.
  void SetTicks(uint32_t ticks) { ticks_ = ticks; }
  DosDateTime now{12, 0, 0, 0, 22, 12, 2026, 2};

  // ConsoleBackend
  bool Open(int& rows) override;
  void Close() override;
  void Present(int displayPage, const ScreenCell* cells, int rows, int cursorColumn,
               int cursorRow, int cursorStart, int cursorEnd, bool cursorVisible) override;
  void Collect(bool wait) override;
  uint32_t Ticks() override { return ticks_; }
  void WaitTickEdge() override;
  void Bell() override { ++bells; }
  bool GetDateTime(DosDateTime& out) override;

 private:
  struct Step {
    enum Kind { INPUT, IDLE, CALL } kind;
    ConsoleInput input;
    uint32_t ticks;
    std::function<void()> call;
    std::string text = {};  // a paste
    bool refused = false;   // typed bytes that are no character
  };
  // Runs CALL steps at the head; true when the head is input or idle.
  bool RunCalls();
  void Exhausted();

  int rows_;
  bool installed_;
  uint32_t ticks_ = 0;
  std::deque<Step> script_;
  std::function<bool()> exhausted_;
};
