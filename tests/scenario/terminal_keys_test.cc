// Keys every terminal can send for the commands whose PC keys some
// keyboards lack: F10 opens the menu bar, Shift+Del and Ctrl+Ins cut and
// copy (and the Edit menu says so).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "core/console/bios_keys.h"
#include "core/console/key_codes.h"
#include "core/console/memory_console.h"
#include "core/varstore.h"
#include "tests/support/run_editor.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_block.h"

namespace {

constexpr uint16_t kShift = SHIFT_LEFT, kCtrl = SHIFT_CTRL;

// Runs the editor on an untitled buffer with a fresh profile; the script
// ends with Alt+F4, and Yes to discarding the edits.
void RunEditor(MemoryConsole& console, bool modified = false) {
  TempDir dir;
  dir.Write("pw.ini", "lT0.");
  TestBlock block;
  console.Key(KEY_ALT_F4);
  if (modified) console.Keys("y");
  std::vector<std::string> words = {"pw.ovl", block.Argument(), "/I=" + dir.File("pw.ini")};
  RunEditorWords(words, &console);
  VarClear();
}

bool Shows(const MemoryConsole& console, const std::string& text) {
  for (int y = 0; y < console.Rows(); ++y) {
    if (console.Text(y).find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(TerminalKeys, F10OpensTheMenuBarAndTheEditMenuNamesShiftDelAndCtrlIns) {
  MemoryConsole console(25, false);
  bool file = false, cut = false, copy = false;
  console.Key(KEY_F10).Then([&] { file = Shows(console, "Save & Exit"); }).Key(KEY_ESC);
  console.Key(KEY_ALT_E).Then([&] {
    cut = Shows(console, "num-, shift+Del");
    copy = Shows(console, "num+, ctrl+Ins");
  });
  console.Key(KEY_ESC);
  RunEditor(console);
  EXPECT_TRUE(file) << "F10 opened no menu";
  EXPECT_TRUE(cut);
  EXPECT_TRUE(copy);
}

TEST(TerminalKeys, ShiftDelCutsAMarkedRegionAndCtrlInsCopiesIt) {
  MemoryConsole console(25, false);
  std::string afterCut, afterPaste, afterDel, afterCopy;
  // "hello world", mark at the start, the cursor at the end: Shift+Del cuts.
  console.Keys("hello world").Key(KEY_HOME).Key(KEY_ALT_A).Key(KEY_END).Key(KEY_DEL, kShift);
  console.Then([&] { afterCut = console.Text(1); });
  console.Key(KEY_INS, kShift).Then([&] { afterPaste = console.Text(1); });
  // Without a mark Shift+Del deletes one character, as Del does.
  console.Key(KEY_HOME).Key(KEY_DEL, kShift).Then([&] { afterDel = console.Text(1); });
  // Ctrl+Ins copies the marked region; Shift+Ins puts it in again.
  console.Key(KEY_HOME).Key(KEY_ALT_A).Key(KEY_END).Key(KEY_CTRL_INS, kCtrl).Key(KEY_INS, kShift);
  console.Then([&] { afterCopy = console.Text(1); });
  RunEditor(console, true);
  EXPECT_EQ(afterCut.find("hello"), std::string::npos) << afterCut;
  EXPECT_EQ(afterPaste.rfind("hello world", 0), 0u) << afterPaste;
  EXPECT_EQ(afterDel.rfind("ello world", 0), 0u) << afterDel;
  EXPECT_EQ(afterCopy.rfind("ello worldello world", 0), 0u) << afterCopy;
}

// The terminal's cursor follows the mode: an underline while typing
// inserts, a block while it overwrites (Ins switches).
TEST(TerminalKeys, TheCursorIsABlockWhileOverwriting) {
  MemoryConsole console(25, false);
  std::vector<int> starts;
  auto note = [&] {
    uint8_t cursor[4];
    CursorRead(1, cursor);
    starts.push_back(cursor[0]);
  };
  console.Keys("a").Then(note).Key(KEY_INS).Keys("b").Then(note).Key(KEY_INS).Keys("c").Then(note);
  RunEditor(console, true);
  EXPECT_EQ(starts, (std::vector<int>{6, 0, 6}));
}

}  // namespace
