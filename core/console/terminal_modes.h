// The terminal modes the console switches on, and the bytes that switch all
// of them off again. The off string is safe to send when none of it is on:
// the launcher sends it after the editor ended without cleaning up.
#pragma once

// Entering: the alternate screen (page 1), autowrap off, the application
// keypad (keypad minus and plus arrive as SS3 m / SS3 k), SGR mouse reports
// for presses, releases and drags, bracketed paste (CSI 200 ~ .. CSI 201 ~).
inline constexpr char kTerminalModesOn[] =
    "\x1B[?1049h"
    "\x1B[?7l"
    "\x1B="
    "\x1B[?1000h\x1B[?1002h\x1B[?1006h"
    "\x1B[?2004h";

// Asks which keyboard protocol the terminal offers: the kitty flags reply
// (CSI ? flags u) comes before the device attributes reply (CSI ? ... c),
// or not at all.
inline constexpr char kTerminalKeyboardQuery[] = "\x1B[?u\x1B[c";
inline constexpr char kTerminalKittyPush[] = "\x1B[>1u";  // disambiguate escape codes
inline constexpr char kTerminalKittyPop[] = "\x1B[<u";
inline constexpr char kTerminalModifyOtherKeysOn[] = "\x1B[>4;2m";
inline constexpr char kTerminalModifyOtherKeysOff[] = "\x1B[>4m";  // the terminal's default
inline constexpr char kTerminalMouseOff[] = "\x1B[?1006l\x1B[?1002l\x1B[?1000l";
// Bracketed paste, keypad, colours, cursor shape and visibility, autowrap
// back to normal.
inline constexpr char kTerminalScreenDefaults[] =
    "\x1B[?2004l\x1B>\x1B[0m\x1B[0 q\x1B[?25h\x1B[?7h";
inline constexpr char kTerminalLeaveAlternate[] = "\x1B[?1049l";

// Everything off, in an order that also works from the alternate screen:
// the kitty flags are popped there (the alternate screen keeps a stack of
// its own) before the normal screen and its cursor come back.
inline constexpr char kTerminalModesOff[] =
    "\x1B[<u"
    "\x1B[>4m"
    "\x1B[?1006l\x1B[?1002l\x1B[?1000l"
    "\x1B[?2004l\x1B>\x1B[0m\x1B[0 q\x1B[?25h\x1B[?7h"
    "\x1B[?1049l";
