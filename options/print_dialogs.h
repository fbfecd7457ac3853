// The Print and PostScript dialogs (the output, its repeats, a stand-alone
// file and the extra options, before the driver runs), their Options
// dialogs (the command templates 181 and 102, the printer switches of 190)
// and the PreView Options (85, 84, 191-200).
#pragma once

#include <cstdint>

// Bits of kVarPrintSwitches.
enum : uint32_t {
  PRINT_XON_XOFF = 1u << 0,
  PRINT_HIGH_QUALITY = 1u << 1,
  PRINT_DESCJET = 1u << 2,
  PRINT_NO_INIT = 1u << 3,
  PRINT_JOB_OFFSET = 1u << 4,
  PRINT_KYOCERA = 1u << 5,
  PRINT_MANUAL_FEED = 1u << 6,
};
// Bits of kVarPreviewSwitches.
enum : uint32_t {
  PREVIEW_WHITE_ON_BLACK = 1u << 0,
  PREVIEW_RULER = 1u << 1,
  PREVIEW_NO_STATUS = 1u << 2,
};

// How the Print and PostScript dialogs ended: Cancel (or Esc) stored
// nothing; "&OK" stored the values; "Print" stored them and asks for the
// run, of the current document or of the stand-alone file (kVarPrintStandAlone).
enum class PrintEnd { CANCEL, STORED, RUN, RUN_STAND_ALONE };

PrintEnd PrintDialog();
PrintEnd PostscriptDialog();
// The Options menu's "&Print...", "P&ostscript..." and "Pre&View..." items.
void PrintOptionsDialog();
void PostscriptOptionsDialog();
void PreviewOptionsDialog();
