/*
 * Drives the editor from a scripted console and compares buffers as marked-up text. SetState
 * parses such text into lines, cursor and mark; Press, Type, Click and Drag queue input and let
 * Run handle it; State turns the result back into text. SetUp runs the base fixture first, because
 * that resets the view whose row count is set here.
 */
#include "tests/support/editor_fixture.h"

#include <cstring>

#include "core/console/bios_keys.h"
#include "core/varstore.h"
#include "editor/current_line.h"
#include "editor/editor_event.h"
#include "editor/undo_commands.h"
#include "editor/view.h"
#include "help/context.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/undo.h"
#include "ui/message_line.h"
#include "ui/palette.h"

void EditorFixture::SetUp() {
  BufferFixture::SetUp();
  VarClear();
  ClearHelpContext();
  PaletteDefault();
  MouseInit();
  console.OnExhausted([this] {
    // Here boxes is this class's counter, which hides the base's vector of the same name; Answer
    // still adds its screens to that vector.
    ++boxes;
    lastBox.clear();
    for (int y = 0; y < console.Rows(); ++y) lastBox += console.Text(y) + "\n";
    console.Key(KEY_RETURN);
    return true;
  });
  View.textRows = static_cast<uint8_t>(console.Rows() - 2);
  DisplayEnable = 1;
  StatusEnable = 1;
  MessageKind = MSG_KIND_STATUS;
  RedrawAll = RedrawMarks = RedrawLine = RedrawStatus = 0;
  EventReaderState().macroState = 0;
  SetBufferName("a.tex");
}

void EditorFixture::TearDown() {
  ClearHelpContext();
  ScreenSetPalette(nullptr);
  VarClear();
  DisplayEnable = 1;
  BufferFixture::TearDown();
}

void EditorFixture::SetState(std::string_view state, bool active) {
  std::vector<std::string> lines(1);
  int cursorColumn = 0, cursorLine = 0, markColumn = 0, markLine = 0;
  for (char c : state) {
    int line = static_cast<int>(lines.size()) - 1;
    // Markers are not stored in the line, so columns count text alone: "ab^c|d" gives mark 2 and
    // cursor 3.
    int column = static_cast<int>(lines.back().size());
    if (c == '\n') {
      lines.emplace_back();
    } else if (c == '|') {
      cursorColumn = column, cursorLine = line;
    } else if (c == '^') {
      markColumn = column, markLine = line;
    } else {
      lines.back().push_back(c);
    }
  }
  SetLines(lines);
  View.cursorColumn = static_cast<uint16_t>(cursorColumn);
  View.cursorLine = static_cast<uint32_t>(cursorLine);
  View.markColumn = static_cast<uint16_t>(markColumn);
  View.markLine = static_cast<uint32_t>(markLine);
  View.leftColumn = View.topLine = 0;
  // Comes after SetLines, which zeroes the flags and would drop an active mark.
  BufferFlags = active ? BUF_MARK_ACTIVE : 0;
  LoadCurrentLine();
  RedrawAll = RedrawMarks = RedrawLine = RedrawStatus = 0;
}

std::string EditorFixture::State() const {
  std::vector<std::string> lines = Lines();
  std::string cursor = TextBytes(LineBuffer);
  while (!cursor.empty() && cursor.back() == ' ') cursor.pop_back();
  if (View.cursorLine < lines.size()) lines[View.cursorLine] = cursor;
  bool active = BufferFlags & BUF_MARK_ACTIVE;
  // Insert from the right so that the first insertion does not move the second.
  struct Marker {
    size_t line, column;
    char c;
  };
  std::vector<Marker> markers = {{View.cursorLine, View.cursorColumn, '|'}};
  if (active) {
    Marker mark{View.markLine, View.markColumn, '^'};
    bool before = mark.line < markers[0].line ||
                  (mark.line == markers[0].line && mark.column <= markers[0].column);
    // The mark goes last when it is at or left of the cursor: with cursor 3 and mark 2, "abcd"
    // becomes "abc|d", then "ab^c|d". In the other order the mark would push the text along and
    // the cursor would land one character early, as "ab^|cd". At equal columns the result reads
    // "^|".
    markers.insert(before ? markers.end() : markers.begin(), mark);
  }
  for (const Marker& m : markers) {
    if (m.line >= lines.size()) continue;
    std::string& text = lines[m.line];
    // A cursor in virtual space needs blanks up to its column: "ab" with column 5 gets three
    // before the '|'.
    if (text.size() < m.column) text.resize(m.column, ' ');
    text.insert(m.column, 1, m.c);
  }
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

void EditorFixture::Press(KeyCode key, uint16_t shift) {
  console.Key(key, shift);
  Run();
}

void EditorFixture::Type(std::string_view text) {
  console.Keys(text);
  Run();
}

void EditorFixture::Click(int x, int y, uint16_t button) {
  console.Mouse(button, x, y).Then([] {}).Mouse(0, x, y);
  Run();
}

void EditorFixture::Drag(const std::vector<std::pair<int, int>>& cells) {
  for (const auto& [x, y] : cells) console.Mouse(BUTTON_LEFT, x, y).Then([] {});
  // The release reuses the last cell, so cells must hold at least one.
  console.Mouse(0, cells.back().first, cells.back().second);
  Run();
}

void EditorFixture::Run() {
  while (!console.ScriptEmpty() || KeyPeek()) EditorEvent(EventGet());
}

void EditorFixture::UndoOnce() {
  RunEditorCommand([](KeyCode, int) {
    Undo();
    return 1;
  }, 0, 1);
}
