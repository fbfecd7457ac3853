// The Pages dialog: page layout, the pages to output and their order, and
// combined pages (kVarPageTexts and kVarPageSwitches), read by the drivers' map sections and,
// when asked, the previewer's.
#pragma once

#include <cstdint>

// Bits of kVarPageSwitches.
enum : uint32_t {
  PAGES_ODD = 1u << 0,
  PAGES_EVEN = 1u << 1,
  PAGES_ALL = 1u << 2,
  PAGES_BACKWARDS = 1u << 3,
  PAGES_WITH_PREVIEW = 1u << 4,
};

enum class PagesEnd { NONE, CANCEL, OK };

// The Options menu's "Pa&ges..." item and the "Pa&ges..." buttons of the
// Print and PostScript dialogs. Returns how the dialog ended: NONE for Esc
// (and when it could not open), CANCEL, or OK (values stored).
PagesEnd PagesDialog();
