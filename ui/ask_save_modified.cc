/*
 * Asks what to do with a modified buffer, turning message box answers into the callers' values.
 */
#include "ui/ask_save_modified.h"

#include "help/topics.h"
#include "ui/msgbox.h"

uint8_t AskSaveModified(const char* name) {
  uint16_t answer = MessageBoxF(MSG_YES | MSG_NO | MSG_CANCEL, HELP_SAVEREQ, "Message",
                                "'%s'\nBuffer has been modified\nSave?", name);
  if (answer == MSG_YES) return SAVE_ANSWER_YES;
  // Anything but Yes and No ends as Cancel, so a failed box never discards text.
  return answer == MSG_NO ? SAVE_ANSWER_NO : SAVE_ANSWER_CANCEL;
}

bool AskDiscardChanges(const char* name) {
  return MessageBoxF(MSG_YES | MSG_NO | MSG_DEFAULT_NO, HELP_MODIFIED, "Warning",
                     "Discard the changes to '%s'?", name) == MSG_YES;
}
