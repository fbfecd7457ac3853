// Error codes and the texts printed before the screen belongs to the editor.
// The high four bits of a code name its class (1 start-up and command line,
// 3 profile, 4 memory manager); the low twelve bits index the text table.
#pragma once

#include <cstdint>

enum : uint16_t {
  ERR_EDIT_BUFFER = 0,
  ERR_VIDEO_MODE = 1,
  ERR_OUT_OF_MEMORY = 2,
  ERR_NOT_ENOUGH_CORE = 3,
  ERR_READ = 4,
  ERR_STARTUP_VIDEO = 0x1001,
  ERR_STARTUP_MEMORY = 0x1002,
  ERR_PROFILE_NAME = 0x1005,
  ERR_PROFILE_TWICE = 0x1006,
  ERR_BAD_OPTION = 0x100a,
  ERR_TOO_MANY_ARGS = 0x100b,
  ERR_COMMUNICATION = 0x100c,
  ERR_STARTUP_NO_TERMINAL = 0x100d,
  ERR_STARTUP_NOT_FULL_SCREEN = 0x100e,
  ERR_PROFILE_OPEN = 0x3007,
  ERR_PROFILE_CORRUPT = 0x3008,
  ERR_PROFILE_READ = 0x3009,
  ERR_ARENA = 0x4000,
};

// A code below 0x1000: the bare table text. Otherwise the text formatted
// with "Penwright Error %#x: %s\n". One static buffer of 100 bytes that the
// next call overwrites. The result is itself a format for the "%s" that many
// table texts contain.
const char* ErrorText(uint16_t code);
// Prints ErrorText (code) on standard output with argument for its "%s" (an
// empty text when null) and flushes. The argument may be another ErrorText.
void PrintError(uint16_t code, const char* argument = nullptr);
// While the screen belongs to the editor, standard output is not where the
// user looks: the shell installs a reporter that shows the text in a box.
// It returns false when it could not, and the text is printed after all.
// Null (the default) prints.
using ErrorReporter = bool (*)(const char* text);
void SetErrorReporter(ErrorReporter reporter);
