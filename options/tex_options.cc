/*
 * Runs the TeX Options dialog, which edits a command template, a word of switch bits and a default
 * drive. TexOptionsDialog fills the static gadget records from the store, with BuildDriveList
 * preparing the drop-down for this opening, and on confirmation rebuilds the switch word from the
 * two tables. The format is one choice among four kept in two bits, while each check box has a bit
 * of its own. SetNewProfileTexSwitches changes the same word without a dialog.
 */
#include "options/tex_options.h"

#include <cstring>
#include <iterator>

#include "config/command_defaults.h"
#include "config/expand_template.h"
#include "core/dos/dos.h"
#include "core/varstore.h"
#include "help/topics.h"
#include "options/option_dialog.h"
#include "ui/list.h"

namespace {

constexpr size_t kCommandSize = kCommandLineSize;

// The roots that stand for drives: "none" first.
TextItem noDrive{nullptr, nullptr, "none", 0, 0, 0, 0};
TextItem rootDrive{nullptr, nullptr, "/", 0, 0, 0, 0};
TextItem homeDrive{nullptr, nullptr, "~", 0, 0, 0, 0};
// Room for three entries and the closing null; the home entry may be absent.
TextItem* driveEntries[4];
ListInfo driveInfo{};

StringInfo commandInfo{nullptr, kCommandSize - 1, 0};

TextItem commandLabel = AboveLabel("&Command Name:");
TextItem plainLabel = BoxLabel("&plain TeX");
TextItem plainGermanLabel = BoxLabel("pl&ain TeX (german)");
TextItem latexLabel = BoxLabel("&LaTeX");
TextItem latexGermanLabel = BoxLabel("LaTeX (&german)");
TextItem initexLabel = BoxLabel("Enable INITE&X");
TextItem bitInLabel = BoxLabel("8-Bit for &Input");
TextItem bitOutLabel = BoxLabel("8-Bit for &Output");
TextItem controlLabel = BoxLabel("Enable &Control Chars");
TextItem clear7Label = BoxLabel("Clear Bit &7");
TextItem batchLabel = BoxLabel("&Batch Mode");
TextItem errorStopLabel = BoxLabel("&Error Stop Mode");
TextItem nonstopLabel = BoxLabel("&Nonstop Mode");
TextItem scrollLabel = BoxLabel("&Scroll Mode");
TextItem emsLabel = BoxLabel("Disable E&MS");
TextItem pdfLabel = BoxLabel("PD&F Output");
TextItem driveLabel = LeftLabel("&Default Drive:");

Gadget commandField = FocusedField(TextField(&commandLabel, 2, 3, 46, &commandInfo));
Gadget plainRadio = RadioButton(&plainLabel, 3, 6, 13);
Gadget plainGermanRadio = RadioButton(&plainGermanLabel, 3, 7, 22);
Gadget latexRadio = RadioButton(&latexLabel, 27, 6, 9);
Gadget latexGermanRadio = RadioButton(&latexGermanLabel, 27, 7, 18);
Gadget initexBox = CheckBox(&initexLabel, 3, 11, 17);
Gadget bitInBox = CheckBox(&bitInLabel, 3, 12, 19);
Gadget bitOutBox = CheckBox(&bitOutLabel, 3, 13, 20);
Gadget controlBox = CheckBox(&controlLabel, 3, 14, 24);
Gadget clear7Box = CheckBox(&clear7Label, 30, 10, 15);
// The four mode boxes from here to scrollBox are plain toggles without an exclude bit, so several
// can be marked together.
Gadget batchBox = CheckBox(&batchLabel, 30, 11, 14);
Gadget errorStopBox = CheckBox(&errorStopLabel, 30, 12, 19);
Gadget nonstopBox = CheckBox(&nonstopLabel, 30, 13, 16);
Gadget scrollBox = CheckBox(&scrollLabel, 30, 14, 15);
Gadget emsBox = CheckBox(&emsLabel, 30, 15, 15);
Gadget pdfBox = CheckBox(&pdfLabel, 30, 16, 14);
Gadget driveDropDown{nullptr, &driveLabel, 18, 17, 9, 1, G_DROPDOWN, 0, &driveInfo, 0};
Gadget okButton = StandardButton(G_OK, 2, 19);
Gadget cancelButton = StandardButton(G_CANCEL, 30, 19);
Gadget helpButton = StandardButton(G_HELP, 42, 19);

Gadget* const kOrder[] = {&commandField,     &plainRadio, &plainGermanRadio, &latexRadio,
                          &latexGermanRadio, &initexBox,  &bitInBox,         &bitOutBox,
                          &controlBox,       &clear7Box,  &batchBox,         &errorStopBox,
                          &nonstopBox,       &scrollBox,  &emsBox,           &pdfBox,
                          &driveDropDown,    &okButton,   &cancelButton,     &helpButton};

struct SwitchBox {
  Gadget* box;
  uint32_t bit;
};
// Loading and storing both walk this table, so a box without a row here would neither show its bit
// nor keep it.
const SwitchBox kBoxes[] = {
    {&initexBox, TEX_INITEX},
    {&bitInBox, TEX_8BIT_IN},
    {&bitOutBox, TEX_8BIT_OUT},
    {&controlBox, TEX_CONTROL_CHARS},
    {&clear7Box, TEX_CLEAR7},
    {&batchBox, TEX_BATCH_MODE},
    {&errorStopBox, TEX_ERROR_STOP_MODE},
    {&nonstopBox, TEX_NONSTOP_MODE},
    {&scrollBox, TEX_SCROLL_MODE},
    {&emsBox, TEX_NO_EMS},
    {&pdfBox, TEX_PDF_OUTPUT},
};
// The format buttons and their bits 10 (plain) and 11 (german).
const SwitchBox kFormats[] = {
    {&latexRadio, 0},
    {&plainRadio, TEX_PLAIN},
    {&latexGermanRadio, TEX_GERMAN},
    {&plainGermanRadio, TEX_PLAIN | TEX_GERMAN},
};

BorderItem initexFrame{nullptr, "INITEX", 2, 10, 26, 6, 0, 0};
BorderItem formatFrame{&initexFrame, "Preload Format", 2, 5, 45, 4, 0, 0};

// "none" and the roots the file requester offers for drives: "/" and, when
// there is one, the home directory "~".
void BuildDriveList() {
  int n = 0;
  driveEntries[n++] = &noDrive;
  driveEntries[n++] = &rootDrive;
  const char* home = DosGetEnv("HOME");
  // Offered only when HOME is set, is not empty and DosGetAttributes gives a result of 0 or more
  // for it.
  if (home && *home && DosGetAttributes(home) >= 0) driveEntries[n++] = &homeDrive;
  driveEntries[n] = nullptr;
  driveInfo.entries = driveEntries;
  driveInfo.current = 0;
  driveInfo.top = 0;
  const char* stored = VarGetString(kVarTexDefaultDrive);
  // Starts at 1 because "none" stands for an empty slot and is not stored as text. A stored root
  // that is not in the list leaves current at 0.
  for (int i = 1; i < n; ++i) {
    if (std::strcmp(driveEntries[i]->text, stored) == 0)
      driveInfo.current = static_cast<int16_t>(i);
  }
}

}  // namespace

void TexOptionsDialog() {
  char* command;
  DialogBuffers buffers;
  if (!buffers.Get(&command, 1, kCommandSize)) return;
  LoadText(command, kCommandSize, kVarTexCommand, kDefaultTexCommand);
  commandInfo.buffer = command;
  // Done at each opening, so that the list follows the present HOME and the selection follows the
  // stored drive.
  BuildDriveList();

  uint32_t switches = VarGetLong(kVarTexSwitches);
  for (const SwitchBox& s : kBoxes) SetSelected(*s.box, switches & s.bit);
  for (const SwitchBox& f : kFormats) {
    // Comparing both bits together marks exactly one button: with plain and german set, only
    // plainGermanRadio matches, where testing single bits would mark plainRadio as well. With
    // neither set, latexRadio matches.
    SetSelected(*f.box, (switches & (TEX_PLAIN | TEX_GERMAN)) == f.bit);
  }

  ChainGadgets(kOrder);
  OptionWindow window{"TeX Options", 52, 23, HELP_LATEXCMD, &formatFrame};
  // The run starts at commandField, which has to be the first gadget of kOrder for the whole chain
  // to take part.
  Gadget* end = RunOptionDialog(window, &commandField);
  commandInfo.buffer = nullptr;
  if (!Confirmed(end)) return;

  StoreTemplate(kVarTexCommand, command, kDefaultTexCommand);
  // Starts from zero, so stored bits outside the two tables are dropped.
  switches = 0;
  for (const SwitchBox& s : kBoxes) {
    if (IsSelected(*s.box)) switches |= s.bit;
  }
  // LaTeX adds 0, so it is stored as the absence of both format bits; LaTeX (german) sets
  // TEX_GERMAN alone.
  for (const SwitchBox& f : kFormats) {
    if (IsSelected(*f.box)) switches |= f.bit;
  }
  VarSetLong(kVarTexSwitches, switches);
  int drive = driveInfo.current;
  // Entry 0, "none", empties the slot. The other tests keep the index inside the list: without a
  // home entry it holds "none", "/" and the null, so position 2 has no text to store.
  if (drive <= 0 || drive >= static_cast<int>(std::size(driveEntries)) || !driveEntries[drive]) {
    VarSet(kVarTexDefaultDrive, nullptr, 0);
  } else {
    VarSetString(kVarTexDefaultDrive, driveEntries[drive]->text);
  }
}

// Adds two bits to the stored word and leaves the others as they are, so another mode bit already
// set stays set and a second call changes nothing.
void SetNewProfileTexSwitches() {
  VarSetLong(kVarTexSwitches,
             VarGetLong(kVarTexSwitches) | TEX_NONSTOP_MODE | TEX_PDF_OUTPUT);
}
