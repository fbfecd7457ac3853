/*
 * Takes the key's high byte as an index counted from F5 and plays that macro; an index out of
 * range gives 0.
 */
#include "editor/macro_keys.h"

#include "core/varstore.h"
#include "editor/flag_indicators.h"
#include "macros/keyboard_macros.h"

int PlayMacroKey(KeyCode key, int) {
  int k = (key >> 8) - (KEY_F5 >> 8);
  if (k < 0 || k >= kMacroKeys) return 0;
  int id = kVarMacros + k;
  MacroPlay(VarGet(id, nullptr), VarLength(id), k);
  ShowFlags();
  return 1;
}
