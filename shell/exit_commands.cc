/*
 * Tells the main loop whether to end: 0 leaves, 1 goes on. The view state is kept only after a
 * successful save; a failed one falls back to the exit question.
 */
#include "shell/exit_commands.h"

#include "editor/file_slots.h"
#include "help/topics.h"
#include "storage/buffer.h"
#include "storage/save_file.h"
#include "ui/msgbox.h"

int ExitCommand(int) {
  if (!(BufferFlags & (BUF_MODIFIED | BUF_LINE_DIRTY))) return 0;
  uint16_t answer = MessageBoxF(MSG_YES | MSG_NO, HELP_MODIFIED, "Warning",
                                "Buffer has been modified!\nDo you really want to exit?");
  return answer == MSG_YES ? 0 : 1;
}

int SaveAndExitCommand(int id) {
  if (!SaveFile(SAVE_ALWAYS)) return ExitCommand(id);
  SaveViewState();
  return 0;
}
