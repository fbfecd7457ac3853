// Text pasted into the terminal and the mouse wheel over the text.
#include <gtest/gtest.h>

#include <string>

#include "editor/current_line.h"
#include "editor/load_document.h"
#include "editor/save_command.h"
#include "editor/view.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/undo.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class PasteTextTest : public EditorFixture {};

TEST_F(PasteTextTest, APasteIsOneInsertionWithTabsAndLineEndsAndNoIndentOrWrap) {
  struct Case {
    const char* name;
    const char* before;
    std::string paste;
    uint16_t flags;  // auto-indent, overwrite
    uint16_t wrap;
    const char* after;
  };
  // In the first case CR LF counts as one line end, and the tab fills up to column 8; auto-indent
  // would have added the two blanks of the line before. The "cd" behind the cursor moves to the
  // end of the last pasted line.
  const Case cases[] = {
      {"lines and a tab", "  ab|cd", "x\r\n\ty\nz", BUF_AUTO_INDENT, 0, "  abx\n        y\nz|cd"},
      {"no indent after \\begin", "|", "\\begin{itemize}\n\\item a", BUF_AUTO_INDENT, 0,
       "\\begin{itemize}\n\\item a|"},
      {"no word wrap", "|", "one two three four", 0, 8, "one two three four|"},
      {"overwrite does not apply", "|abc", "xy", BUF_OVERWRITE, 0, "xy|abc"},
      {"a lone CR ends a line, controls are left out", "|",
       "a\rb\x01\x7F"
       "c",
       0, 0, "a\nbc|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetState(c.before);
    // Both modes are cleared before the case's own are set, so none carries over from the case
    // before.
    BufferFlags =
        static_cast<uint16_t>((BufferFlags & ~(BUF_AUTO_INDENT | BUF_OVERWRITE)) | c.flags);
    View.wrapColumn = c.wrap;
    console.Paste(c.paste);
    Run();
    EXPECT_EQ(State(), c.after);
    EXPECT_EQ(BufferFlags & (BUF_AUTO_INDENT | BUF_OVERWRITE), c.flags) << "the modes are kept";
    EXPECT_EQ(View.wrapColumn, c.wrap);
    UndoOnce();
    EXPECT_EQ(State(), c.before) << "one Undo takes the whole paste back";
    View.wrapColumn = 0;
  }
}

TEST_F(PasteTextTest, PastedTabsAreSavedAsTabs) {
  TempDir dir;
  dir.Write("doc.tex", "ab\tcd\n");
  ASSERT_TRUE(LoadDocument(dir.File("doc.tex").c_str()));
  View.cursorColumn = 1;
  LoadCurrentLine();
  // Pasted into "ab", a tab and "cd" after the "a". The pasted CR LF must reach the file as a
  // plain line feed, and the tab already in the line must survive next to the pasted ones.
  console.Paste("x\ty\r\n\t\tz\t\nw\t");
  Run();
  ASSERT_TRUE(SaveFile(SAVE_ALWAYS));
  EXPECT_EQ(dir.Read("doc.tex"), "ax\ty\n\t\tz\t\nw\tb\tcd\n");
}

TEST_F(PasteTextTest, TheWheelScrollsTheTextThreeLinesANotch) {
  std::string text;
  // The last line gets no line end, so the text has exactly 60 lines.
  for (int i = 0; i < 60; ++i) text += "line " + std::to_string(i) + (i < 59 ? "\n" : "");
  SetState("|" + text);
  console.Wheel(1, 10, 5);
  Run();
  EXPECT_EQ(View.topLine, 3u);
  EXPECT_EQ(View.cursorLine, 3u) << "the cursor stays in the window";
  EXPECT_EQ(Row(1).substr(0, 6), "line 3");
  console.Wheel(2, 10, 5);
  Run();
  EXPECT_EQ(View.topLine, 9u);
  console.Wheel(-1, 10, 5);
  Run();
  EXPECT_EQ(View.topLine, 6u);
  EXPECT_EQ(View.cursorLine, 9u) << "a cursor still in the window keeps its line";
  // Five notches ask for 15 lines, but only 6 are left above, so the scroll stops at the top.
  console.Wheel(-5, 10, 5);
  Run();
  EXPECT_EQ(View.topLine, 0u);
  // Over the menu bar or the status line the wheel does nothing.
  console.Wheel(1, 10, 0).Then([] {}).Wheel(1, 10, 24);
  Run();
  EXPECT_EQ(View.topLine, 0u);
  // At the end the last line stays at the bottom of the window.
  console.Wheel(100, 10, 5);
  Run();
  EXPECT_EQ(View.topLine, Arena.lastLine - View.textRows + 1);
}

}  // namespace
