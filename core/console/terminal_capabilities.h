// What the terminal can do, from its terminfo entry and the environment:
// colours, background-colour erase, the alternate screen, the mouse, the
// keypad, line drawing, the cursor's shape and how it numbers its keys.
#pragma once

#include <cstdint>
#include <string>

enum class TerminalColours : uint8_t {
  NONE,     // no colours: reverse and bold only
  EIGHT,    // the eight ANSI colours; bright foregrounds as bold
  SIXTEEN,  // the sixteen: bright ones as 90-97 and 100-107
  DIRECT,   // 24-bit colour: the PC's own RGB values
};

struct TerminalCapabilities {
  // TERM names no terminal that can place its cursor (dumb, a printer, unset).
  bool fullScreen = true;
  // terminfo had an entry for TERM; without one, what xterm does is assumed.
  bool known = false;
  TerminalColours colours = TerminalColours::SIXTEEN;
  // Erasing fills with the background in force (bce); without it, with the
  // terminal's own.
  bool backgroundErase = true;
  std::string enterAlternate = "\x1B[?1049h";  // empty: no alternate screen
  std::string leaveAlternate = "\x1B[?1049l";
  std::string keypadOn = "\x1B=";  // empty: the keypad stays as it is
  std::string keypadOff = "\x1B>";
  bool mouse = true;
  // xterm's meta key: with it, Alt is asked to send Esc first.
  bool metaKey = true;
  // The terminal may offer the kitty keyboard protocol or modifyOtherKeys
  // (an xterm-like one, with a meta key): worth asking.
  bool keyboardProtocols = true;
  // DECSCUSR; resetCursorShape brings the user's own shape back.
  bool cursorShape = true;
  std::string resetCursorShape = "\x1B[0 q";
  // Line drawing: terminfo's acsc pairs, and the strings around them.
  std::string acsc;
  std::string enterAcs, exitAcs, enableAcs;
  // rxvt and the Linux console number Shift+F1 and Shift+F2 as others do F11, F12.
  bool rxvtFunctionKeys = false;
  // alacritty's keypad Enter sends a line feed.
  bool linefeedIsReturn = false;
};

// The capabilities of the terminal named term (TERM), with colorterm
// (COLORTERM: "truecolor" or "24bit" asks for exact colours) applied.
// A term terminfo does not know gets xterm's defaults.
TerminalCapabilities TerminalCapabilitiesFor(const char* term, const char* colorterm);

// The same from the environment (TERM, COLORTERM).
TerminalCapabilities TerminalCapabilitiesFromEnvironment();

// NO_COLOR is set (and not empty): a user who chose no palette gets the
// monochrome one.
bool NoColorRequested();
