// The second key map, "Common keys" (Editor Settings): the editor keys it
// changes. KeyLookup consults them first while the map is chosen.
#pragma once

#include "editor/key_sections.h"

// Ended by kKeyMapEnd.
extern const KeyMapEntry kCommonEditorKeys[];

// Whether the Common keys map is in use (kVarEditorOptions).
bool CommonKeysInUse();
// The entry of key in the editor keys of the map in use, designed or
// common; as KeyLookup.
const KeyMapEntry* KeyLookupIn(KeyCode key, bool common);
