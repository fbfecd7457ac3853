// The terminal modes the console switches on (the rest comes from the
// terminal's terminfo entry), and the bytes that switch all of them off
// again on an xterm-like terminal. The off string is safe to send when none
// of it is on: the launcher sends it after the editor ended without
// cleaning up.
#pragma once

// Asks which keyboard protocol the terminal offers: the kitty flags reply
// (CSI ? flags u) comes before the device attributes reply (CSI ? ... c),
// or not at all.
inline constexpr char kTerminalKeyboardQuery[] = "\x1B[?u\x1B[c";
inline constexpr char kTerminalKittyPush[] = "\x1B[>1u";  // disambiguate escape codes
inline constexpr char kTerminalKittyPop[] = "\x1B[<u";
inline constexpr char kTerminalModifyOtherKeysOn[] = "\x1B[>4;2m";
inline constexpr char kTerminalModifyOtherKeysOff[] = "\x1B[>4m";  // the terminal's default
inline constexpr char kTerminalMouseOff[] = "\x1B[?1006l\x1B[?1002l\x1B[?1000l";
// Everything off, in an order that also works from the alternate screen:
// the kitty flags are popped there (the alternate screen keeps a stack of
// its own) before the normal screen and its cursor come back.
inline constexpr char kTerminalModesOff[] =
    "\x1B[<u"
    "\x1B[>4m"
    "\x1B[?1006l\x1B[?1002l\x1B[?1000l"
    "\x1B[?2004l\x1B>\x1B[0m\x1B[0 q\x1B[?25h\x1B[?7h"
    "\x1B[?1036r"
    "\x1B[?1049l";
