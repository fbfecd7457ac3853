/*
 * Looks up the command template stored under an id and falls back to the built-in one for that id
 * when the stored string is missing or empty.
 */
#include "config/command_defaults.h"

#include "core/varstore.h"

const char* CommandTemplate(int id) {
  const char* fallback = nullptr;
  switch (id) {
    case kVarTexCommand:
      fallback = kDefaultTexCommand;
      break;
    case kVarPreviewCommand:
      fallback = kDefaultPreviewCommand;
      break;
    case kVarPrintCommand:
      fallback = kDefaultPrintCommand;
      break;
    case kVarPostscriptCommand:
      fallback = kDefaultPostscriptCommand;
      break;
  }
  const char* stored = VarGetString(id, nullptr);
  return stored && *stored ? stored : fallback;
}
