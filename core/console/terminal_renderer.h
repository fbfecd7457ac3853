// The terminal's side of the screen: turns the cells the editor drew into
// the bytes that make a terminal show them, sending only what changed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/console/console.h"
#include "core/console/terminal_row_painter.h"
#include "core/console/terminal_screen.h"
#include "core/console/terminal_sequences.h"
#include "core/console/text_characters.h"

// Appends to out what turns screen into cells (80 x rows) with cursor, and
// records the result in screen. Appends nothing when nothing differs.
void RenderFrame(TerminalScreen& screen, const ScreenCell* cells, int rows,
                 const TerminalCursor& cursor, std::string& out);
