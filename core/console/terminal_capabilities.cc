/*
 * Starts from the struct's xterm defaults, lets a terminfo entry overwrite them, then applies
 * TERM's name and COLORTERM, which therefore count with or without an entry. Nothing is cached:
 * each call reads the environment again.
 */
#include "core/console/terminal_capabilities.h"

#include <cstdlib>
#include <cstring>

#include "core/console/terminfo_reader.h"

namespace {

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

TerminalCapabilities TerminalCapabilitiesFor(const char* term, const char* colorterm) {
  TerminalCapabilities caps;
  if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0) {
    caps.fullScreen = false;
    return caps;
  }
  TerminfoEntry entry = ReadTerminfo(term);
  if (entry.found) {
    caps.known = true;
    caps.fullScreen = !entry.hardCopy && !entry.cursorAddress.empty();
    caps.backgroundErase = entry.backgroundErase;
    // 256 colours give SIXTEEN, 8 give EIGHT, and fewer than 8 give NONE.
    caps.colours = entry.colours >= 16  ? TerminalColours::SIXTEEN
                   : entry.colours >= 8 ? TerminalColours::EIGHT
                                        : TerminalColours::NONE;
    caps.enterAlternate = entry.enterCa;
    // Dropped together with the enter string, so a screen never entered is never left; keypadOff
    // follows keypadOn likewise.
    caps.leaveAlternate = entry.enterCa.empty() ? "" : entry.exitCa;
    caps.keypadOn = entry.keypadXmit;
    caps.keypadOff = entry.keypadXmit.empty() ? "" : entry.keypadLocal;
    caps.mouse = !entry.keyMouse.empty();
    caps.metaKey = entry.metaKey;
    caps.keyboardProtocols = entry.metaKey;
    caps.cursorShape = !entry.setCursorStyle.empty();
    caps.resetCursorShape = entry.resetCursorStyle.empty() ? "\x1B[0 q" : entry.resetCursorStyle;
    caps.acsc = entry.acsc;
    caps.enterAcs = entry.enterAcs;
    caps.exitAcs = entry.exitAcs;
    caps.enableAcs = entry.enableAcs;
    caps.rxvtFunctionKeys = entry.keyF13 == "\x1B[25~";
  }
  // A prefix test, so "alacritty-direct" matches too.
  caps.linefeedIsReturn = StartsWith(term, "alacritty");
  bool direct = colorterm && (std::strcmp(colorterm, "truecolor") == 0 ||
                              std::strcmp(colorterm, "24bit") == 0);
  // Must follow the terminfo step: NONE from there stays monochrome, while an unknown terminal's
  // default SIXTEEN can still rise to DIRECT.
  if (direct && caps.colours != TerminalColours::NONE) caps.colours = TerminalColours::DIRECT;
  return caps;
}

TerminalCapabilities TerminalCapabilitiesFromEnvironment() {
  return TerminalCapabilitiesFor(std::getenv("TERM"), std::getenv("COLORTERM"));
}

bool NoColorRequested() {
  const char* value = std::getenv("NO_COLOR");
  // Any text counts, even "0".
  return value != nullptr && *value != '\0';
}
