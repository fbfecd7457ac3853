#include "shell/run_command.h"

#include <errno.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/console/console.h"
#include "core/dos/dos.h"
#include "core/launcher_block.h"
#include "editor/clipboard_keep.h"
#include "help/topics.h"
#include "storage/memory/arena.h"
#include "ui/msgbox.h"
#include "ui/screen_pages.h"

namespace {

std::string FromEnvironment(const char* name) {
  const char* value = DosGetEnv(name);
  return value && *value ? value : "/bin/sh";
}

// The terminal as the shell had it: its normal screen, every mode the
// console switched on switched off, no input left over.
void HandBackTerminal() {
  HandBackScreen();
  ConsoleDrainInput();
}

void TakeTerminalBack() {
  ScreenOpen(-1);
  ShowEditorPage();
  MouseShow();
}

// The processor exists but cannot run (not executable, not a program):
// LAUNCH1. Anything else (not found, no memory): LAUNCH2 with the
// system's reason.
[[noreturn]] void ReportFailedStart(const char* processor, const char* option, const char* command,
                                    int error) {
  TakeTerminalBack();
  if (error == EACCES || error == ENOEXEC || error == ETXTBSY) {
    MessageBoxF(MSG_OK, HELP_LAUNCH1, "Error",
                "Something's wrong, I tried to execute\n'%s %s %s'\nBut that didn't work, sorry...",
                processor, option, command);
  } else {
    MessageBoxF(MSG_OK, HELP_LAUNCH2, "Error", "Error executing overlay:\n'%s %s %s'\nError: %s",
                processor, option, command, std::strerror(error));
  }
  HandBackScreen();
  // The restart flag stays 1: the launcher starts the editor again, which
  // has nothing more to say about this run.
  if (uint8_t* block = LauncherBlockAddress()) {
    block[kBlockRequestOnReturn] = 0;
    block[kBlockChildEnd] = CHILD_END_NOT_STARTED;
  }
  DosTerminate(0);
}

}  // namespace

void RunCommand(const char* command, uint16_t flags) {
  std::string processor = *command ? FromEnvironment("COMSPEC") : FromEnvironment("SHELL");
  std::string text = command;
  if (!ClipboardSave()) return;
  if (!SaveStateForHandOver(flags)) return;

  if (uint8_t* block = LauncherBlockAddress()) block[kBlockChildEnd] = CHILD_END_UNKNOWN;
  HandBackTerminal();
  if (!text.empty() && !(flags & RUN_NO_ECHO)) std::printf("\t%s\n", text.c_str());
  if (text.empty()) std::printf("\nType 'exit' to return to Penwright\n");
  ArenaRelease();

  std::string option = "-c";
  char* argv[] = {processor.data(), option.data(), text.data(), nullptr};
  if (text.empty()) argv[1] = nullptr;
  DosExecSearch(processor.c_str(), argv);
  int error = errno;
  ReportFailedStart(processor.c_str(), text.empty() ? "" : "-c", text.c_str(), error);
}
