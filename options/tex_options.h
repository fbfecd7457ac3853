// The TeX Options dialog: the TeX command template (kVarTexCommand), the
// switches of kVarTexSwitches the map's "tex" section turns into arguments,
// and the default drive (87).
#pragma once

#include <cstdint>

// Bits of kVarTexSwitches.
enum : uint32_t {
  TEX_CLEAR7 = 1u << 0,
  TEX_8BIT_IN = 1u << 1,
  TEX_8BIT_OUT = 1u << 2,
  TEX_BATCH_MODE = 1u << 3,
  TEX_NO_EMS = 1u << 4,
  TEX_ERROR_STOP_MODE = 1u << 5,
  TEX_INITEX = 1u << 6,
  TEX_NONSTOP_MODE = 1u << 7,
  TEX_CONTROL_CHARS = 1u << 8,
  TEX_SCROLL_MODE = 1u << 9,
  TEX_PLAIN = 1u << 10,
  TEX_GERMAN = 1u << 11,
  TEX_PDF_OUTPUT = 1u << 12,  // PDF instead of DVI (pdfTeX, latexmk -pdf)
};

// A new user's profile: TeX runs in nonstop mode, so that its errors go to
// the log and View Errors instead of stopping at TeX's prompt, where keys
// typed meanwhile would be lost; and it makes PDF (a profile that exists
// keeps its choice).
void SetNewProfileTexSwitches();

// The Options menu's "&TeX..." item.
void TexOptionsDialog();
