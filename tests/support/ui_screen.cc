/*
 * Sets up the toolkit's process-wide state around an in-memory console. The constructor copies
 * Toolkit before its set-up calls run, and the destructor puts that copy back and removes hooks,
 * injected failures and the palette a test may have left.
 */
#include "tests/support/ui_screen.h"

#include "core/heap.h"
#include "core/varstore.h"
#include "help/context.h"
#include "help/show_help.h"
#include "ui/palette.h"

UiScreen::UiScreen(int rows) : console(rows), saved_(Toolkit) {
  VarClear();
  ClearHelpContext();
  PaletteDefault();
  MouseInit();
}

UiScreen::~UiScreen() {
  Toolkit = saved_;
  MemInjectFailure(-1);
  MemSetFailureHook(nullptr);
  ShowHelpInstall(nullptr);
  ClearHelpContext();
  ScreenSetPalette(nullptr);
  VarClear();
}

void UiScreen::FillPattern() {
  for (int y = 0; y < console.Rows(); ++y) {
    for (int x = 0; x < kScreenColumns; ++x) {
      // Characters repeat every 90 cells and attributes every 256, so a pair recurs only after
      // 11520 cells, far more than the 2000 of 25 rows.
      int n = y * kScreenColumns + x;
      ScreenPutCell(MakeCell(static_cast<char32_t>(0x21 + n % 90), static_cast<uint8_t>(n * 7)), x, y);
    }
  }
}

std::vector<ScreenCell> UiScreen::Snapshot() const {
  std::vector<ScreenCell> cells;
  for (int y = 0; y < console.Rows(); ++y) {
    for (int x = 0; x < kScreenColumns; ++x) cells.push_back(console.Cell(x, y));
  }
  return cells;
}

uint8_t UiScreen::Attr(int element) {
  return kPredefinedPalette[0].bytes[element];
}

bool UiScreen::RowHas(int element, int x, int y, int width) const {
  for (int i = 0; i < width; ++i) {
    if (console.Attribute(x + i, y) != Attr(element)) return false;
  }
  return true;
}
