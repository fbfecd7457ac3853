/*
 * Command handlers that lead into help at a fixed topic, the topic in hand or the last place read,
 * each returning 1 and ignoring its argument.
 */
#include "shell/help_commands.h"

#include "editor/common_keys.h"

#include "shell/help_viewer.h"
#include "help/show_help.h"
#include "help/topics.h"

int HelpContentsCommand(int) {
  ShowHelp(HELP_DEFAULT);
  return 1;
}

int HelpCurrentTopicCommand(int) {
  ShowHelp(-1);
  return 1;
}

int HelpKeysCommand(int) {
  ShowHelp(CommonKeysInUse() ? HELP_KEYSCOMMON : HELP_KEYS);
  return 1;
}

int HelpMouseCommand(int) {
  ShowHelp(HELP_MOUSE);
  return 1;
}

int HelpLastTopicCommand(int) {
  LastHelpTopic();
  return 1;
}
