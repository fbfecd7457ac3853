/*
 * Reads and writes the option bits as one variable, zero as empty data.
 */
#include "editor/editor_options.h"

#include "core/varstore.h"

uint16_t EditorOptions() {
  return VarGetWord(kVarEditorOptions);
}

bool SetEditorOptions(uint16_t options) {
  return options ? VarSetWord(kVarEditorOptions, options) : VarSet(kVarEditorOptions, nullptr, 0);
}
