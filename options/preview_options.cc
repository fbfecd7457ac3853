/*
 * Runs the PreView Options dialog. PreviewOptionsDialog loads the command template, the additional
 * options, the adapter, seven short values and three switches into static gadget records, runs the
 * window and stores them again on confirmation. The adapter has one slot but two views, a
 * drop-down list and a text field: AdapterIndex turns the stored text into a list position, and a
 * valid position becomes text again when storing. The text buffers last for one opening, so the
 * records' pointers to them are cleared right after the run.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "config/command_defaults.h"
#include "config/expand_template.h"
#include "core/varstore.h"
#include "help/topics.h"
#include "options/option_dialog.h"
#include "options/print_dialogs.h"
#include "ui/list.h"

namespace {

constexpr size_t kLongSize = 125;
constexpr size_t kShortSize = 50;
constexpr int kAdapters = 20;

// The position in this table is the value stored for the adapter, "3" for VGA 640x480, so
// reordering the entries changes what stored settings mean. kAdapters must match the number of
// entries.
TextItem adapterItems[kAdapters] = {
    {nullptr, nullptr, "Default", 0, 0, 0, 0},
    {nullptr, nullptr, "CGA 640x200", 0, 0, 0, 0},
    {nullptr, nullptr, "EGA 640x350 or 640x200", 0, 0, 0, 0},
    {nullptr, nullptr, "VGA 640x480", 0, 0, 0, 0},
    {nullptr, nullptr, "HGC 720x348", 0, 0, 0, 0},
    {nullptr, nullptr, "Genoa SuperEGA 800x600", 0, 0, 0, 0},
    {nullptr, nullptr, "Paradise VGA 800x600", 0, 0, 0, 0},
    {nullptr, nullptr, "Video Seven VGA 800x600", 0, 0, 0, 0},
    {nullptr, nullptr, "Tseng Labs EVA 800x600", 0, 0, 0, 0},
    {nullptr, nullptr, "HP Vectra 640x400", 0, 0, 0, 0},
    {nullptr, nullptr, "MDS Genius and PRIMUS II 728x1008", 0, 0, 0, 0},
    {nullptr, nullptr, "EGA 640x350, 16 colors", 0, 0, 0, 0},
    {nullptr, nullptr, "EGA 640x350, 16 of 64 colors", 0, 0, 0, 0},
    {nullptr, nullptr, "VGA 640x480, 16 colors", 0, 0, 0, 0},
    {nullptr, nullptr, "VGA 640x480, 16 of 64 colors", 0, 0, 0, 0},
    {nullptr, nullptr, "VGA 640x480, 16 of 262144 colors", 0, 0, 0, 0},
    {nullptr, nullptr, "EGA 640x350, 2 colors", 0, 0, 0, 0},
    {nullptr, nullptr, "VGA 640x480, 2 colors", 0, 0, 0, 0},
    {nullptr, nullptr, "Olivetti M24, 640x400", 0, 0, 0, 0},
    {nullptr, nullptr, "Customize", 0, 0, 0, 0},
};
// One pointer more than there are adapters, for the null that ends the list.
TextItem* adapterEntries[kAdapters + 1];
ListInfo adapterInfo{};

StringInfo commandInfo{nullptr, kTemplateMax, 0};
StringInfo additionalInfo{nullptr, kLongSize - 1, 0};
StringInfo adapterText{nullptr, kShortSize - 1, 0};
// Home position x, y; gray scaling x, y; scaling x, y; unit.
StringInfo shortInfo[7];
// The slot of each shortInfo entry, in the order of the fields. The offsets do not simply count
// up: scaling x and y use 7 and 8, the unit uses 6, and 4 and 5 do not occur here.
constexpr int kShortIds[7] = {kVarPreviewTexts,     kVarPreviewTexts + 1, kVarPreviewTexts + 2,
                              kVarPreviewTexts + 3, kVarPreviewTexts + 7, kVarPreviewTexts + 8,
                              kVarPreviewTexts + 6};

TextItem commandLabel = LeftLabel("&Command Line:");
TextItem adapterLabel = LeftLabel("&Video Adapter:");
TextItem whiteLabel = BoxLabel("&White on Black");
TextItem rulerLabel = BoxLabel("Show &Ruler");
TextItem statusLabel = BoxLabel("&No Status Line");
TextItem homeLabel = LeftLabel("Home &Position x:");
TextItem homeYLabel = LeftLabel("y:");
TextItem grayLabel = LeftLabel("&Gray Scaling x:");
TextItem grayYLabel = LeftLabel("y:");
TextItem scalingLabel = LeftLabel("&Scaling x:");
TextItem scalingYLabel = LeftLabel("y:");
TextItem unitLabel = LeftLabel("&Unit of Measure:");
TextItem additionalLabel = AboveLabel("&Additional Options:");

Gadget commandField = FocusedField(TextField(&commandLabel, 15, 2, 48, &commandInfo));
Gadget adapterDropDown{nullptr, &adapterLabel, 15, 4, 37, 1, G_DROPDOWN, 0, &adapterInfo, 0};
// Has no label of its own: it stands to the right of the drop-down on the same row and shows the
// stored text itself.
Gadget adapterField = TextField(nullptr, 53, 4, 10, &adapterText);
Gadget whiteBox = CheckBox(&whiteLabel, 6, 7, 18);
Gadget rulerBox = CheckBox(&rulerLabel, 6, 8, 18);
Gadget statusBox = CheckBox(&statusLabel, 6, 9, 18);
Gadget homeXField = TextField(&homeLabel, 46, 6, 6, &shortInfo[0]);
Gadget homeYField = TextField(&homeYLabel, 57, 6, 6, &shortInfo[1]);
Gadget grayXField = TextField(&grayLabel, 46, 7, 6, &shortInfo[2]);
Gadget grayYField = TextField(&grayYLabel, 57, 7, 6, &shortInfo[3]);
Gadget scalingXField = TextField(&scalingLabel, 46, 8, 6, &shortInfo[4]);
Gadget scalingYField = TextField(&scalingYLabel, 57, 8, 6, &shortInfo[5]);
Gadget unitField = TextField(&unitLabel, 46, 9, 6, &shortInfo[6]);
Gadget additionalField = TextField(&additionalLabel, 2, 13, 61, &additionalInfo);
Gadget okButton = StandardButton(G_OK, 2, 15);
Gadget cancelButton = StandardButton(G_CANCEL, 43, 15);
Gadget helpButton = StandardButton(G_HELP, 55, 15);

Gadget* const kOrder[] = {
    &commandField, &adapterDropDown, &adapterField, &whiteBox,     &rulerBox,      &statusBox,
    &homeXField,   &homeYField,      &grayXField,   &grayYField,   &scalingXField, &scalingYField,
    &unitField,    &additionalField, &okButton,     &cancelButton, &helpButton};

struct Switch {
  Gadget* box;
  uint32_t bit;
};
const Switch kSwitches[] = {{&whiteBox, PREVIEW_WHITE_ON_BLACK},
                            {&rulerBox, PREVIEW_RULER},
                            {&statusBox, PREVIEW_NO_STATUS}};

BorderItem optionsFrame{nullptr, "Options", 4, 6, 22, 5, 0, 0};

// The adapter the stored text names: its decimal value (0 when empty or
// not a number); above 19 none.
int16_t AdapterIndex(const char* text) {
  char* end;
  long n = std::strtol(text, &end, 10);
  // strtol leaves end at text when it finds no number, so "abc" gives entry 0. It stops at the
  // first character that does not fit, so "12x" gives 12; "25" and "-3" are out of range and give
  // -1.
  if (end == text) return 0;
  return n >= 0 && n < kAdapters ? static_cast<int16_t>(n) : -1;
}

}  // namespace

void PreviewOptionsDialog() {
  char* longTexts[2];
  char* shortTexts[8];
  DialogBuffers buffers;
  // Both calls draw on the same DialogBuffers, 2 + 8 = 10 of its 16 blocks. shortTexts[0] to [6]
  // belong to the short fields and [7] to the adapter.
  if (!buffers.Get(longTexts, 2, kCommandLineSize) || !buffers.Get(shortTexts, 8, kShortSize))
    return;
  LoadText(longTexts[0], kCommandLineSize, kVarPreviewCommand, kDefaultPreviewCommand);
  // Cut to kLongSize rather than to the size of the buffer, so that the loaded text keeps to the
  // field's limit of 124 characters.
  LoadText(longTexts[1], kLongSize, kVarPreviewAdditional);
  commandInfo.buffer = longTexts[0];
  additionalInfo.buffer = longTexts[1];
  LoadText(shortTexts[7], kShortSize, kVarPreviewAdapter);
  adapterText.buffer = shortTexts[7];
  for (int i = 0; i < 7; ++i) {
    LoadText(shortTexts[i], kShortSize, kShortIds[i]);
    // The limit for input is 10 characters, well below what the buffer can hold.
    shortInfo[i] = {shortTexts[i], 10, 0};
  }
  for (int i = 0; i < kAdapters; ++i) adapterEntries[i] = &adapterItems[i];
  adapterEntries[kAdapters] = nullptr;
  adapterInfo.entries = adapterEntries;
  adapterInfo.current = AdapterIndex(shortTexts[7]);
  adapterInfo.top = 0;
  uint32_t switches = VarGetLong(kVarPreviewSwitches);
  for (const Switch& s : kSwitches) SetSelected(*s.box, switches & s.bit);

  ChainGadgets(kOrder);
  OptionWindow window{"PreView Options", 65, 19, HELP_PREVIEWCMD, &optionsFrame};
  Gadget* end = RunOptionDialog(window, &commandField);
  // Cleared before the early return below, because the static records stay while the buffers
  // belong to this call. Storing works on longTexts and shortTexts directly.
  commandInfo.buffer = additionalInfo.buffer = adapterText.buffer = nullptr;
  for (StringInfo& info : shortInfo) info.buffer = nullptr;
  // False for Cancel and for null alike, so Esc or a window that did not open leaves the store
  // untouched.
  if (!Confirmed(end)) return;

  StoreTemplate(kVarPreviewCommand, longTexts[0], kDefaultPreviewCommand);
  StoreText(kVarPreviewAdditional, longTexts[1]);
  // A selected entry takes precedence over the field: its number replaces the text in the buffer.
  // With -1 the text is stored as it stands. An empty slot opens at entry 0, so confirming it
  // unchanged stores "0".
  if (adapterInfo.current >= 0 && adapterInfo.current < kAdapters) {
    std::snprintf(shortTexts[7], kShortSize, "%d", adapterInfo.current);
  }
  StoreText(kVarPreviewAdapter, shortTexts[7]);
  for (int i = 0; i < 7; ++i) StoreText(kShortIds[i], shortTexts[i]);
  // Collected from zero, so only bits listed in kSwitches are kept. White on Black with No Status
  // Line gives 1 | 4 = 5.
  switches = 0;
  for (const Switch& s : kSwitches) {
    if (IsSelected(*s.box)) switches |= s.bit;
  }
  VarSetLong(kVarPreviewSwitches, switches);
}
