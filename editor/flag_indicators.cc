/*
 * Draws the editor's mode letters as one strip on the top row, reading the current state afresh on
 * each call. Nothing is cached, so code that changes a flag has to call ShowFlags again before the
 * strip shows it.
 */
#include "editor/flag_indicators.h"

#include "editor/view.h"
#include "storage/buffer.h"
#include "ui/palette.h"

namespace {

constexpr uint8_t kBoxLine = 0xB3;

int FlagColour(bool on) { return on ? Palette::Flag : Palette::FlagDisable; }

int MacroColour() {
  uint8_t state = EventReaderState().macroState;
  // Three looks: 0 is dimmed, 1 highlighted, 2 and above the plain lit colour.
  if (state == 1) return Palette::FlagHilite;
  return state >= 2 ? Palette::Flag : Palette::FlagDisable;
}

}  // namespace

void ShowFlags() {
  struct Cell {
    uint8_t ch;
    int colour;
  };
  const Cell cells[] = {
      {kBoxLine, Palette::FlagDisable},
      {'L', MacroColour()},
      {'W', FlagColour(View.wrapColumn != 0)},
      {'I', FlagColour(BufferFlags & BUF_AUTO_INDENT)},
      {'O', FlagColour(BufferFlags & BUF_OVERWRITE)},
      {'A', FlagColour(BufferFlags & BUF_AUTO_SAVE)},
      {'P', FlagColour(BufferFlags & BUF_PSEUDO_FILE)},
      {'R', FlagColour(BufferFlags & (BUF_READ_ONLY | BUF_READ_ONLY_LOCK))},
      {kBoxLine, Palette::FlagDisable},
  };
  // Cells advance one column each, so a tenth would land on column 72.
  int x = kFlagColumn;
  for (const Cell& cell : cells) ScreenPutChar(cell.colour, cell.ch, x++, 0);
}

int RepaintFlags(KeyCode, int) {
  ShowFlags();
  return 1;
}
