// What a new user meets in the whole program: the texts of the File menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "core/console/bios_keys.h"
#include "core/console/memory_console.h"
#include "core/varstore.h"
#include "editor/file_slots.h"
#include "shell/menu_tree.h"
#include "storage/buffer.h"
#include "tests/support/run_editor.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_block.h"
#include "tests/support/ui_screen.h"
#include "ui/palette.h"

namespace {

// Runs the editor with a fresh profile; script fills the console, then the
// editor is left with Alt+F4.
void RunEditor(MemoryConsole& console) {
  TempDir dir;
  dir.Write("pw.ini", "lT0.");
  TestBlock block;
  console.Key(KEY_ALT_F4);
  std::vector<std::string> words = {"pw.ovl", block.Argument(), "/I=" + dir.File("pw.ini")};
  EXPECT_EQ(RunEditorWords(words, &console).code, 0);
  VarClear();
}

// The row of the File menu's pull-down that shows text, and the column of
// text there; -1 when the menu does not show it.
struct Found {
  int row = -1, column = -1;
};
Found Find(const MemoryConsole& console, const std::string& text) {
  for (int y = 1; y < console.Rows(); ++y) {
    size_t x = console.Text(y).find(text);
    if (x != std::string::npos) return {y, static_cast<int>(x)};
  }
  return {};
}

TEST(FirstUse, TheFileMenuShowsSaveAndExitWithItsHotLetterAndThePosixWords) {
  MemoryConsole console(25, false);
  Found save, shell, command, dos;
  std::vector<uint8_t> attributes;
  console.Key(BiosAltKey('f')).Then([&] {
    save = Find(console, "Save & Exit");
    shell = Find(console, "Shell ");
    command = Find(console, "Shell Command...");
    dos = Find(console, "DOS");
    for (int i = 0; save.row >= 0 && i < 11; ++i) {
      attributes.push_back(console.Attribute(save.column + i, save.row));
    }
  });
  console.Key(KEY_ESC).Key(KEY_ESC);
  RunEditor(console);
  ASSERT_GE(save.row, 0) << "no \"Save & Exit\" in the File menu";
  ASSERT_EQ(attributes.size(), 11u);
  for (int i = 0; i < 11; ++i) {
    int element = i == 10 ? Palette::MenuHotKey : Palette::Menu;
    EXPECT_EQ(attributes[i], UiScreen::Attr(element)) << "column " << i << " of Save & Exit";
  }
  EXPECT_GE(shell.row, 0) << "no Shell item";
  EXPECT_GE(command.row, 0) << "no Shell Command item";
  EXPECT_EQ(dos.row, -1) << "no word names DOS";
}

// Started without a file, the text typed into "<untitled>" and saved under
// a name is that file from then on: a slot of the file list, which TeX and
// the other programs take, not a pseudo file they refuse.
TEST(FirstUse, TheUntitledBufferSavedUnderANameBecomesThatFile) {
  TempDir docs;
  std::string path = docs.File("note.tex");
  MemoryConsole console(25, false);
  bool pseudoBefore = false, pseudoAfter = true;
  std::string slotPath;
  console.Then([&] { pseudoBefore = BufferFlags & BUF_PSEUDO_FILE; });
  console.Keys("Hello.").Key(KEY_SHIFT_F2).Keys(path).Key(KEY_RETURN);
  console.Then([&] {
    pseudoAfter = BufferFlags & BUF_PSEUDO_FILE;
    slotPath = SlotPath(currentSlot) ? SlotPath(currentSlot) : "";
  });
  RunEditor(console);
  EXPECT_TRUE(pseudoBefore) << "the editor did not start on <untitled>";
  EXPECT_FALSE(pseudoAfter);
  EXPECT_EQ(slotPath, path);
  EXPECT_EQ(docs.Read("note.tex"), "Hello.\n");
}

}  // namespace
