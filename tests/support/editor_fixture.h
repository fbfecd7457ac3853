// The editor on a real buffer and the memory console with the Standard
// palette. Buffer states are written as text: lines joined by '\n', '|'
// for the cursor and '^' for the mark, so "ab^c|d" is the line "abcd" with
// the mark on c and the cursor on d. Blanks before a '|' past the end of
// the text put the cursor in virtual space.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/console/bios_keys.h"
#include "tests/support/buffer_fixture.h"

class EditorFixture : public BufferFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The buffer, cursor and mark from a state; the mark is active when
  // active is set (without '^' it stays at 0,0). The window starts at the
  // top left; the history is empty and the buffer unmodified.
  void SetState(std::string_view state, bool active = false);
  // The state as the user sees it: stored lines, the cursor line from the
  // line buffer (trailing blanks dropped), '|' and, with an active region,
  // '^'.
  std::string State() const;

  // Scripts a key and runs the editor until the script is used up.
  void Press(KeyCode key, uint16_t shift = 0);
  void Type(std::string_view text);
  // A press and a release on one cell.
  void Click(int x, int y, uint16_t button = BUTTON_LEFT);
  // The left button pressed on the first cell, moved over the others and
  // released on the last.
  void Drag(const std::vector<std::pair<int, int>>& cells);
  // Runs EditorEvent for every event the script holds, and for keys that
  // already reached the console's queue. Reports that follow each other in
  // the script reach the queue at once, so mouse reports are parted by
  // empty Then steps: each is seen on its own.
  void Run();
  // One Undo as the Undo menu item runs it.
  void UndoOnce();

  // Message boxes the commands raised, each answered with Return, and the
  // screen's text at the moment the last one waited.
  int boxes = 0;
  std::string lastBox;
  bool BoxSaid(std::string_view text) const { return lastBox.find(text) != std::string::npos; }
  // Row y of the screen as text.
  std::string Row(int y) const { return console.Text(y); }
};
