// What handing the terminal to a child program leaves behind for the
// restart: the buffer saved (asking when it changed), its virtual file and
// view, the profile, and the block's restart arguments and flags. Running a
// program calls this before it gives the screen back and replaces the
// editor; the launcher then restarts the editor with the marker and the
// profile, which bring every file slot back.
#pragma once

#include <cstdint>

// Bit 0 of the run flags: the launcher waits for a key before the restart.
constexpr uint16_t RUN_REQUEST_ON_RETURN = 0x0001;
// Bit 2: the program is TeX or one of its tools; the folder it runs in is
// kept for the sweep of TeX's files at the final exit.
constexpr uint16_t RUN_TEX_FOLDER = 0x0004;

// False, with nothing handed over, when the save was refused or failed, the
// profile could not be written, the profile path does not fit the block's
// restart arguments, the current directory is unknown or too long for the
// block, or there is no block. On success the block's restart flag is 1
// and the block names the current directory, where the launcher restarts
// the editor.
bool SaveStateForHandOver(uint16_t runFlags);
