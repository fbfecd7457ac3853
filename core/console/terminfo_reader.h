// Reads a terminfo entry through the system's tinfo library. Kept apart:
// <term.h> defines macros named like ordinary words (lines, columns).
#pragma once

#include <string>

struct TerminfoEntry {
  bool found = false;
  bool backgroundErase = false;  // bce
  bool hardCopy = false;         // hc
  bool metaKey = false;          // km
  int colours = -1;              // colors; -1 absent
  std::string cursorAddress;     // cup
  std::string enterCa, exitCa;   // smcup, rmcup
  std::string keypadXmit, keypadLocal;  // smkx, rmkx
  std::string keyMouse;          // kmous
  std::string acsc, enterAcs, exitAcs, enableAcs;  // acsc, smacs, rmacs, enacs
  std::string setCursorStyle, resetCursorStyle;    // Ss, Se (extended)
  std::string keyF13;            // kf13
};

// The entry for term; found is false when terminfo has none.
TerminfoEntry ReadTerminfo(const char* term);
