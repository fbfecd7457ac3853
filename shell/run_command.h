// Running another program: the editor saves everything, hands the terminal
// back and replaces itself by the command processor; the launcher starts
// it again when the program ends.
#pragma once

#include <cstdint>

#include "shell/hand_over.h"

// Bit 1 of the run flags: the command is not echoed (bit 0,
// RUN_REQUEST_ON_RETURN, has the launcher wait for a key).
constexpr uint16_t RUN_NO_ECHO = 0x0002;

// Runs command through $COMSPEC (else /bin/sh) with "-c"; an empty command
// runs the interactive shell $SHELL (else /bin/sh). Returns only when the
// hand-over was refused before the terminal was handed back (a save
// question answered Cancel, a failed save of the clipboard, the buffer or
// the profile). When the program cannot be started the editor shows why
// and ends; the launcher then starts it again.
void RunCommand(const char* command, uint16_t flags);
