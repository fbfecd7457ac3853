// Editor settings of this system kept in kVarEditorOptions (16 bits): both
// are off on a first start, so the designed key map and coloured TeX
// source are what a new profile gets.
#pragma once

#include <cstdint>

enum : uint16_t {
  OPT_PLAIN_SOURCE = 0x0001,  // TeX and BibTeX source shown in the text colour alone
  OPT_COMMON_KEYS = 0x0002,   // the "Common keys" map instead of the designed one
};

uint16_t EditorOptions();
bool SetEditorOptions(uint16_t options);
