/*
 * Gives each shell test fresh process-wide state: SetUp creates the arena, resets the view, flags,
 * undo history and clipboard, and draws the menu bar once its items are enabled. SetLines then
 * refills the buffer, and DispatchNext feeds scripted events to the shell, whose effect
 * ScreenShows looks for row by row. TearDown resets what a test may have changed, since these
 * globals outlive the fixture object.
 */
#include "tests/support/shell_fixture.h"

#include "core/console/text_characters.h"
#include "core/varstore.h"
#include "editor/clipboard.h"
#include "editor/current_line.h"
#include "editor/flag_indicators.h"
#include "editor/view.h"
#include "shell/dispatch.h"
#include "shell/menu_bar_draw.h"
#include "shell/menu_keys.h"
#include "shell/menu_tree.h"
#include "shell/periodic_save.h"
#include "shell/utilities_menu.h"
#include "storage/buffer.h"
#include "storage/lines.h"
#include "storage/memory/arena.h"
#include "storage/temp_files.h"
#include "storage/text_codes.h"
#include "storage/undo.h"

void ShellFixture::SetUp() {
  ASSERT_EQ(ArenaInit(65536 + kArenaChildReserve), 65536u);
  View = EditView{};
  // Two rows stay out of the text area: 25 console rows leave 23.
  View.textRows = static_cast<uint8_t>(console.Rows() - 2);
  BufferFlags = 0;
  LineBuffer[0] = '\0';
  UndoReset();
  ClipboardClear();
  ShowFlagsHook = ShowFlags;
  PeriodicSaveReset();
  BuildUtilitiesMenu();
  for (MenuTitle* t = MenuBar(); t; t = t->next) {
    for (MenuItem* item = t->items; item; item = item->next) item->flags &= ~MI_DISABLED;
  }
  DrawMenuBar(true);
}

void ShellFixture::TearDown() {
  LineLengthLimit = kMaxLineLength;  // lowered by tests of the limit
  ShowFlagsHook = nullptr;
  ArenaRelease();
  BufferFlags = 0;
  BufferCodes = TextCodes{};
  View = EditView{};
  ReleaseBufferName();
  BufferStamp = FileStamp{};  // the next test's file was never read
  SetTempDirectory("");
  VarClear();
  BuildUtilitiesMenu();
}

void ShellFixture::SetLines(const std::vector<std::string>& lines) {
  ArenaClear();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      ASSERT_TRUE(InsertLine(static_cast<uint32_t>(i)));
    }
    ASSERT_TRUE(PutLine(TextOf(lines[i]).c_str(), static_cast<uint32_t>(i), lines[i].size()));
  }
  // Follows the loop, so that whatever filling the buffer marked or recorded is dropped.
  BufferFlags &= ~(BUF_MODIFIED | BUF_LINE_DIRTY);
  UndoReset();
  LoadCurrentLine();
}

void ShellFixture::SetNumberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back("line " + std::to_string(i));
  SetLines(lines);
}

int ShellFixture::DispatchNext() {
  return Dispatch(EventGet());
}

bool ShellFixture::ScreenShows(const std::string& text) const {
  for (int y = 0; y < console.Rows(); ++y) {
    if (console.Text(y).find(text) != std::string::npos) return true;
  }
  return false;
}
