/*
 * Runs the two dialogs that come before a driver run and the two that edit the drivers' command
 * templates. PrintDialog and PostscriptDialog each keep one OutputDialog and share
 * RunOutputDialog, which loads the store, runs the window and turns the ending gadget into a
 * PrintEnd. The two options dialogs share RunCommandOptions and one set of gadgets, which is
 * linked anew at each call. Several of these dialogs write kVarPrintSwitches, so each replaces
 * only the bits it shows.
 */
#include "options/print_dialogs.h"

#include <cstring>

#include "config/command_defaults.h"
#include "config/expand_template.h"
#include "core/dos/dos.h"
#include "core/varstore.h"
#include "filereq/file_requester.h"
#include "help/topics.h"
#include "options/option_dialog.h"
#include "options/pages_dialog.h"
#include "ui/toolkit.h"

namespace {

constexpr size_t kLongSize = 125;    // output, additional options, stand-alone file
constexpr size_t kRepeatSize = 100;  // the two repeat fields
constexpr const char* kDefaultOutput = "prn";

// The Print and the PostScript dialog: one layout, with its own output
// variable and its own check box.
struct OutputDialog {
  // The gadgets point to labels and infos of the same object, and order points to its gadgets, so
  // an object has to stay where it was built and must not be copied. Linking works here because
  // the members are all initialised before the body runs.
  OutputDialog(const char* title, int outputId, const char* boxText, uint32_t boxBit)
      : title(title), outputId(outputId), boxBit(boxBit), boxLabel(BoxLabel(boxText)) {
    ChainGadgets(order);
  }

  const char* title;
  int outputId;
  // The one bit of kVarPrintSwitches that box shows and changes.
  uint32_t boxBit;
  StringInfo outputInfo{nullptr, kLongSize - 1, 0};
  StringInfo repeatInfo{nullptr, kRepeatSize - 1, 0};
  StringInfo postRepeatInfo{nullptr, kRepeatSize - 1, 0};
  StringInfo fileInfo{nullptr, kLongSize - 1, 0};
  // The field takes 100 characters, although its buffer has room for 124 and the terminator.
  StringInfo additionalInfo{nullptr, 100, 0};
  TextItem outputLabel = LeftLabel("Ou&tput:");
  TextItem repeatLabel = LeftLabel("&Repeat");
  TextItem postRepeatLabel = LeftLabel("&Post Repeat");
  TextItem boxLabel;
  TextItem standAloneLabel = BoxLabel("Print stand alone &file:");
  // The label text has 8 visible characters, so it starts at column (12 - 2 - 8) / 2 = 1 of the
  // button.
  TextItem pagesLabel = ButtonLabel("Pa&ges...", 12);
  TextItem additionalLabel = AboveLabel("&Additional Options:");
  TextItem printLabel = ButtonLabel("Print", 9);
  TextItem okLabel = ButtonLabel("&OK", 6);
  Gadget outputField = FocusedField(TextField(&outputLabel, 9, 2, 12, &outputInfo));
  Gadget repeatField = TextField(&repeatLabel, 38, 2, 11, &repeatInfo);
  Gadget postRepeatField = TextField(&postRepeatLabel, 38, 3, 11, &postRepeatInfo);
  Gadget box = CheckBox(&boxLabel, 33, 4, 16);
  // Its mark is not kept in the store: it stays in this record between openings and decides
  // between RUN and RUN_STAND_ALONE.
  Gadget standAloneBox = CheckBox(&standAloneLabel, 2, 6, 27);
  Gadget fileField = TextField(nullptr, 6, 7, 23, &fileInfo);
  Gadget pagesButton = EndButton(&pagesLabel, 36, 6, 12);
  Gadget additionalField = TextField(&additionalLabel, 2, 10, 47, &additionalInfo);
  Gadget printButton = EndButton(&printLabel, 2, 11, 9);
  Gadget okButton = EndButton(&okLabel, 17, 11, 6);
  Gadget cancelButton = StandardButton(G_CANCEL, 30, 11);
  Gadget helpButton = StandardButton(G_HELP, 42, 11);
  Gadget* const order[12] = {&outputField,   &repeatField, &postRepeatField, &box,
                             &standAloneBox, &fileField,   &pagesButton,     &additionalField,
                             &printButton,   &okButton,    &cancelButton,    &helpButton};
};

// Tells StandAloneHook which dialog it works for, as none of its parameters names the
// OutputDialog. Null while no output dialog runs.
OutputDialog* running = nullptr;

// F4 in the stand-alone field chooses the file with the file requester,
// starting from the field's text; cancelling it keeps the text.
void StandAloneHook(Gadget*, Gadget* gadget, int, int, int reason) {
  if (reason != HOOK_F4 || !running || gadget != &running->fileField) return;
  char* text = running->fileInfo.buffer;
  char chosen[kDosPathMax];
  FileRequester("Print Stand Alone File", chosen, sizeof chosen, text, -1);
  if (!*chosen) return;
  // A path of 124 characters still fits with its terminator. A longer one is refused rather than
  // cut, since a cut path would name a different file.
  if (std::strlen(chosen) >= kLongSize) {
    ToolkitBeep();  // the field cannot hold it
    return;
  }
  std::strcpy(text, chosen);
}

PrintEnd RunOutputDialog(OutputDialog& d) {
  char* output;
  char* repeats[2];
  char* file;
  char* additional;
  DialogBuffers buffers;
  if (!buffers.Get(&output, 1, kLongSize) || !buffers.Get(&additional, 1, kLongSize) ||
      !buffers.Get(&file, 1, kLongSize) || !buffers.Get(repeats, 2, kRepeatSize)) {
    return PrintEnd::CANCEL;
  }
  // No default is passed, so an empty slot shows an empty field; StoreTemplate turns a blank one
  // into "prn" on confirmation.
  LoadText(output, kLongSize, d.outputId);
  LoadText(repeats[0], kRepeatSize, kVarPrintRepeat);
  LoadText(repeats[1], kRepeatSize, kVarPrintPostRepeat);
  LoadText(file, kLongSize, kVarPrintStandAlone);
  LoadText(additional, kLongSize, kVarPrintAdditional);
  d.outputInfo.buffer = output;
  d.repeatInfo.buffer = repeats[0];
  d.postRepeatInfo.buffer = repeats[1];
  d.fileInfo.buffer = file;
  d.additionalInfo.buffer = additional;
  SetSelected(d.box, VarGetLong(kVarPrintSwitches) & d.boxBit);

  running = &d;
  OptionWindow window{d.title, 52, 15, HELP_PRINT, nullptr};
  // The Pages button carries G_ENDS like Print. Passed as the side dialog it opens PagesDialog and
  // this dialog goes on; otherwise it would end the run and count as a confirmation. PagesDialog
  // stores its own values, so cancelling this dialog afterwards does not undo them.
  SideDialog pages{&d.pagesButton, [] { PagesDialog(); }};
  Gadget* end = RunOptionDialog(window, d.order[0], StandAloneHook, pages);
  running = nullptr;
  for (StringInfo* info :
       {&d.outputInfo, &d.repeatInfo, &d.postRepeatInfo, &d.fileInfo, &d.additionalInfo}) {
    info->buffer = nullptr;
  }
  if (!Confirmed(end)) return PrintEnd::CANCEL;

  // The word is read again and changed in one bit, so the other switches survive: 0x21 with High
  // Quality marked becomes 0x23.
  uint32_t switches = VarGetLong(kVarPrintSwitches) & ~d.boxBit;
  if (IsSelected(d.box)) switches |= d.boxBit;
  VarSetLong(kVarPrintSwitches, switches);
  StoreTemplate(d.outputId, output, kDefaultOutput);
  StoreText(kVarPrintRepeat, repeats[0]);
  StoreText(kVarPrintPostRepeat, repeats[1]);
  StoreText(kVarPrintAdditional, additional);
  StoreText(kVarPrintStandAlone, file);
  // The values are stored by now in either case; a confirming end other than OK asks for the run.
  if (end == &d.okButton) return PrintEnd::STORED;
  return IsSelected(d.standAloneBox) ? PrintEnd::RUN_STAND_ALONE : PrintEnd::RUN;
}

// The Options dialogs of the two drivers: the command template, and for
// the printer its six switches.
struct CommandOptions {
  CommandOptions(const char* title, int height, int helpTopic, int templateId, const char* fallback)
      : title(title),
        height(height),
        helpTopic(helpTopic),
        templateId(templateId),
        fallback(fallback) {}
  const char* title;
  int height, helpTopic, templateId;
  // Shown when the slot is empty, and stored in place of a blank command.
  const char* fallback;
};

StringInfo commandInfo{nullptr, kTemplateMax, 0};
TextItem commandLabel = AboveLabel("&Command Line:");
Gadget commandField = FocusedField(TextField(&commandLabel, 2, 3, 46, &commandInfo));

TextItem kyoceraLabel = BoxLabel("&Kyocera");
TextItem descjetLabel = BoxLabel("&Descjet");
TextItem jobOffsetLabel = BoxLabel("&Job Offset");
TextItem noInitLabel = BoxLabel("No &Init Printer");
TextItem qualityLabel = BoxLabel("High &Quality");
TextItem xonLabel = BoxLabel("&XON/XOFF-Protocol");
// Kyocera and Descjet exclude each other (exclude bit 2); both may be clear.
Gadget kyoceraBox = [] {
  Gadget g = CheckBox(&kyoceraLabel, 6, 5, 12);
  g.exclude = 2;
  return g;
}();
Gadget descjetBox = [] {
  Gadget g = CheckBox(&descjetLabel, 6, 6, 12);
  g.exclude = 2;
  return g;
}();
Gadget jobOffsetBox = CheckBox(&jobOffsetLabel, 6, 7, 15);
Gadget noInitBox = CheckBox(&noInitLabel, 26, 5, 20);
Gadget qualityBox = CheckBox(&qualityLabel, 26, 6, 17);
Gadget xonBox = CheckBox(&xonLabel, 26, 7, 22);

struct Switch {
  Gadget* box;
  uint32_t bit;
};
// PRINT_HIGH_QUALITY is also the bit of the Print dialog's own box, so a change confirmed in one
// dialog shows up in the other.
const Switch kPrinterSwitches[] = {
    {&kyoceraBox, PRINT_KYOCERA},      {&descjetBox, PRINT_DESCJET},
    {&jobOffsetBox, PRINT_JOB_OFFSET}, {&noInitBox, PRINT_NO_INIT},
    {&qualityBox, PRINT_HIGH_QUALITY}, {&xonBox, PRINT_XON_XOFF},
};
// Bits 0 to 5, the union of the table above; PRINT_MANUAL_FEED, 0x40, lies outside. A switch added
// to the table needs its bit here too, or removing its mark would not clear it in the store.
constexpr uint32_t kPrinterSwitchBits = 0x3F;

// The buttons sit on the row after the last gadget: 9 with the switches,
// 5 without.
Gadget optionsOk = StandardButton(G_OK, 2, 9);
Gadget optionsCancel = StandardButton(G_CANCEL, 28, 9);
Gadget optionsHelp = StandardButton(G_HELP, 40, 9);

// Edits one command template and, when printer is true, the six switches. Both dialogs use the
// same command field and buttons, so the button row and the links are set at each call; otherwise
// one dialog would inherit the layout of the other.
void RunCommandOptions(const CommandOptions& o, bool printer) {
  char* command;
  DialogBuffers buffers;
  if (!buffers.Get(&command, 1, kCommandLineSize)) return;
  LoadText(command, kCommandLineSize, o.templateId, o.fallback);
  commandInfo.buffer = command;
  int16_t buttonRow = printer ? 9 : 5;
  for (Gadget* b : {&optionsOk, &optionsCancel, &optionsHelp}) b->y = buttonRow;
  if (printer) {
    Gadget* const order[] = {&commandField, &kyoceraBox, &descjetBox, &jobOffsetBox,  &noInitBox,
                             &qualityBox,   &xonBox,     &optionsOk,  &optionsCancel, &optionsHelp};
    // The links are held in the gadgets themselves, so the local array may go out of scope before
    // the dialog runs.
    ChainGadgets(order);
    uint32_t switches = VarGetLong(kVarPrintSwitches);
    for (const Switch& s : kPrinterSwitches) SetSelected(*s.box, switches & s.bit);
  } else {
    Gadget* const order[] = {&commandField, &optionsOk, &optionsCancel, &optionsHelp};
    ChainGadgets(order);
  }
  OptionWindow window{o.title, 50, static_cast<int16_t>(o.height), o.helpTopic, nullptr};
  Gadget* end = RunOptionDialog(window, &commandField);
  commandInfo.buffer = nullptr;
  if (!Confirmed(end)) return;

  StoreTemplate(o.templateId, command, o.fallback);
  if (printer) {
    // Clears the six bits, then sets the marked ones: 0x42 with only Kyocera marked becomes 0x40 |
    // 0x20 = 0x60, which keeps Manual Feed.
    uint32_t switches = VarGetLong(kVarPrintSwitches) & ~kPrinterSwitchBits;
    for (const Switch& s : kPrinterSwitches) {
      if (IsSelected(*s.box)) switches |= s.bit;
    }
    VarSetLong(kVarPrintSwitches, switches);
  }
}

}  // namespace

PrintEnd PrintDialog() {
  // Built at the first call and kept, so the pointers into itself stay valid and the stand-alone
  // mark carries over to the next opening.
  static OutputDialog dialog("Print", kVarPrintOutput, "High &Quality", PRINT_HIGH_QUALITY);
  PrintEnd end = RunOutputDialog(dialog);
  // The response file of the last expansion is not this run's.
  if (end != PrintEnd::CANCEL) {
    const char* name = VarGetString(kVarThisFile);
    // The name is used before VarSet empties the slot it was read from. An empty slot means there
    // is no file to delete.
    if (*name) DosDelete(name);
    VarSet(kVarThisFile, nullptr, 0);
  }
  return end;
}

PrintEnd PostscriptDialog() {
  // Differs from the Print dialog in title, output slot and box. The repeats, the stand-alone file
  // and the additional options use the same slots, so values confirmed in one dialog appear in the
  // other.
  static OutputDialog dialog("Postscript", kVarPostscriptOutput, "&Manual Feed", PRINT_MANUAL_FEED);
  return RunOutputDialog(dialog);
}

void PrintOptionsDialog() {
  RunCommandOptions({"Print Options", 13, HELP_PRINTCMD, kVarPrintCommand, kDefaultPrintCommand},
                    true);
}

void PostscriptOptionsDialog() {
  RunCommandOptions(
      {"Postscript Options", 9, HELP_DEFAULT, kVarPostscriptCommand, kDefaultPostscriptCommand},
      false);
}
