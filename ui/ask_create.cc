/*
 * Asks before a missing file is created; any answer other than Yes becomes ASK_CANCEL.
 */
#include "ui/ask_create.h"

#include "help/topics.h"
#include "ui/msgbox.h"

uint8_t AskCreate(const char* name) {
  uint16_t answer = MessageBoxF(MSG_YES | MSG_CANCEL, HELP_CREATEREQ, "Message",
                                "'%s'\nFile does not exist\nCreate?", name);
  return answer == MSG_YES ? ASK_YES : ASK_CANCEL;
}
