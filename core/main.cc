// pw.ovl: the editor, always started by the launcher pw.
#include "core/console/terminal_console.h"
#include "core/startup.h"

int main(int argc, char** argv) {
  TerminalConsole terminal;
  return EditorRun(argc, argv, &terminal);
}
