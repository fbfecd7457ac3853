// What switches off every mode the console may have switched on: safe to
// send when none was on.
#pragma once

constexpr const char kTerminalModesOff[] =
    "\x1b[<u"        // kitty keyboard protocol: pop
    "\x1b[>4;0m"     // modifyOtherKeys off
    "\x1b[?1006l\x1b[?1002l\x1b[?1000l"  // mouse reporting off
    "\x1b>"          // normal keypad
    "\x1b[0m"        // colours off
    "\x1b[?7h"       // autowrap on
    "\x1b[?25h"      // cursor shown
    "\x1b[?1049l";   // normal screen
