// pw.ovl: the editor, always started by the launcher pw.
#include "app/startup.h"
#include "core/console/terminal_console.h"

int main(int argc, char** argv) {
  TerminalConsole terminal;
  return EditorRun(argc, argv, &terminal);
}
