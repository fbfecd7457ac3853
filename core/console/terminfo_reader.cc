#include "core/console/terminfo_reader.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace {

bool Flag(const char* name) { return tigetflag(const_cast<char*>(name)) > 0; }

// A string capability without its padding ($<5>): the console sends
// strings as they stand, and no terminal of today needs padding.
std::string String(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  std::string text = value, out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      size_t end = text.find('>', i);
      if (end != std::string::npos) {
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

TerminfoEntry ReadTerminfo(const char* term) {
  TerminfoEntry entry;
  if (term == nullptr || *term == '\0') return entry;
  int error = 0;
  TERMINAL* previous = cur_term;
  // The descriptor is only asked for its size; standard error need not be
  // the terminal.
  if (setupterm(term, STDERR_FILENO, &error) != OK) {
    cur_term = previous;
    return entry;
  }
  entry.found = true;
  entry.backgroundErase = Flag("bce");
  entry.hardCopy = Flag("hc");
  entry.metaKey = Flag("km");
  entry.colours = tigetnum(const_cast<char*>("colors"));
  entry.cursorAddress = String("cup");
  entry.enterCa = String("smcup");
  entry.exitCa = String("rmcup");
  entry.keypadXmit = String("smkx");
  entry.keypadLocal = String("rmkx");
  entry.keyMouse = String("kmous");
  entry.acsc = String("acsc");
  entry.enterAcs = String("smacs");
  entry.exitAcs = String("rmacs");
  entry.enableAcs = String("enacs");
  entry.setCursorStyle = String("Ss");
  entry.resetCursorStyle = String("Se");
  entry.keyF13 = String("kf13");
  TERMINAL* read = cur_term;
  set_curterm(previous);
  del_curterm(read);
  return entry;
}
