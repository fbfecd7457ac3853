// How the renderer speaks to the terminal in use: its colours, whether
// erasing fills with the background in force, and its character set. The
// console sets it when it takes the terminal; the default is a UTF-8
// terminal with sixteen colours and background-colour erase.
#pragma once

#include "core/console/terminal_capabilities.h"
#include "core/console/terminal_charset.h"

struct TerminalOutput {
  TerminalColours colours = TerminalColours::SIXTEEN;
  bool backgroundErase = true;
  bool cursorShape = true;  // DECSCUSR: block or underline
  // Null: UTF-8. Not owned; it must outlive its use.
  const TerminalCharset* charset = nullptr;
};

void SetTerminalOutput(const TerminalOutput& output);
const TerminalOutput& CurrentTerminalOutput();
