/*
 * Keeps one replaceable handler and passes each requested topic on to it.
 */
#include "help/show_help.h"

namespace {

ShowHelpHandler handler = nullptr;

}  // namespace

ShowHelpHandler ShowHelpInstall(ShowHelpHandler next) {
  ShowHelpHandler previous = handler;
  handler = next;
  return previous;
}

void ShowHelp(int topic) {
  if (handler) handler(topic);
}
