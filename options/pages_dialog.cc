/*
 * Runs the Pages dialog on file-level gadget records and moves its values between them and the
 * variable store. PagesDialog links the gadgets, loads fourteen consecutive text slots and one
 * word of switch bits, and hands control to RunOptionDialog. It writes both back only when the
 * ending gadget confirms. The records outlive an opening while the text buffers do not, so the
 * buffer pointers are set on entry and cleared after the run.
 */
#include "options/pages_dialog.h"

#include "core/varstore.h"
#include "help/topics.h"
#include "options/option_dialog.h"

namespace {

// Equals the number of TextField gadgets in kOrder, because the loading loop takes one buffer and
// one slot for each of them. It also has to stay within the 16 blocks a DialogBuffers can hold.
constexpr int kTexts = 14;
constexpr size_t kTextSize = 100;

StringInfo info[kTexts];

TextItem heightLabel = LeftLabel("Heigh&t");
TextItem widthLabel = LeftLabel("&Width");
TextItem leftLabel = LeftLabel("&Left Margin");
TextItem leftAdjustLabel = LeftLabel("Adjust");
TextItem topLabel = LeftLabel("Top &Margin");
TextItem topAdjustLabel = LeftLabel("Adjust");
TextItem transformationLabel = LeftLabel("T&ransformation");
TextItem oddLabel = BoxLabel("&Odd");
TextItem evenLabel = BoxLabel("&Even");
TextItem allLabel = BoxLabel("&All");
TextItem backwardsLabel = BoxLabel("&Backwards");
TextItem firstLabel = LeftLabel("&First");
TextItem pagesLabel = LeftLabel("&Pages");
TextItem indexLabel = LeftLabel("&Index");
TextItem beginLabel = LeftLabel("Be&gin");
TextItem endLabel = LeftLabel("En&d");
TextItem skipLabel = LeftLabel("&Skip");
TextItem numberLabel = LeftLabel("&Number of Pages");
TextItem previewLabel = BoxLabel("&Use Page Options with PreView");

Gadget heightField = FocusedField(TextField(&heightLabel, 16, 2, 5, &info[0]));
Gadget widthField = TextField(&widthLabel, 16, 3, 5, &info[1]);
Gadget leftField = TextField(&leftLabel, 16, 4, 5, &info[2]);
Gadget leftAdjustField = TextField(&leftAdjustLabel, 29, 4, 5, &info[3]);
Gadget topField = TextField(&topLabel, 16, 5, 5, &info[4]);
Gadget topAdjustField = TextField(&topAdjustLabel, 29, 5, 5, &info[5]);
Gadget transformationField = TextField(&transformationLabel, 29, 7, 5, &info[6]);
Gadget oddRadio = RadioButton(&oddLabel, 37, 2, 7);
Gadget evenRadio = RadioButton(&evenLabel, 46, 2, 8);
Gadget allRadio = RadioButton(&allLabel, 56, 2, 7);
Gadget backwardsBox = CheckBox(&backwardsLabel, 37, 3, 13);
Gadget firstField = TextField(&firstLabel, 14, 10, 5, &info[7]);
Gadget pagesField = TextField(&pagesLabel, 29, 10, 5, &info[8]);
Gadget indexField = TextField(&indexLabel, 14, 12, 20, &info[9]);
Gadget beginField = TextField(&beginLabel, 53, 7, 10, &info[10]);
Gadget endField = TextField(&endLabel, 53, 8, 10, &info[11]);
Gadget skipField = TextField(&skipLabel, 53, 10, 10, &info[12]);
Gadget numberField = TextField(&numberLabel, 53, 11, 10, &info[13]);
Gadget previewBox = CheckBox(&previewLabel, 3, 14, 28);
Gadget okButton = StandardButton(G_OK, 2, 16);
Gadget cancelButton = StandardButton(G_CANCEL, 27, 16);
Gadget helpButton = StandardButton(G_HELP, 57, 16);

// Tab order and storage layout at once: the n-th text field here, counted from 0, owns slot
// kVarPageTexts + n, so moving a text field changes which stored value it shows. heightField has
// slot 0; firstField, past the radio buttons and the check box, has slot 7.
Gadget* const kOrder[] = {&heightField,  &widthField,     &leftField,           &leftAdjustField,
                          &topField,     &topAdjustField, &transformationField, &oddRadio,
                          &evenRadio,    &allRadio,       &backwardsBox,        &firstField,
                          &pagesField,   &indexField,     &beginField,          &endField,
                          &skipField,    &numberField,    &previewBox,          &okButton,
                          &cancelButton, &helpButton};

struct Switch {
  Gadget* gadget;
  uint32_t bit;
};
const Switch kSwitches[] = {{&oddRadio, PAGES_ODD},
                            {&evenRadio, PAGES_EVEN},
                            {&allRadio, PAGES_ALL},
                            {&backwardsBox, PAGES_BACKWARDS},
                            {&previewBox, PAGES_WITH_PREVIEW}};

// Each frame points to the one declared before it, so layoutFrame is the head of the list the
// window draws.
BorderItem rangeFrame{nullptr, "Range", 35, 5, 31, 9, 0, 0};
BorderItem combineFrame{&rangeFrame, "Combine Pages", 1, 9, 34, 5, 0, 0};
BorderItem selectionFrame{&combineFrame, "Selection", 35, 1, 31, 4, 0, 0};
BorderItem layoutFrame{&selectionFrame, "Layout", 1, 1, 34, 8, 0, 0};

}  // namespace

PagesEnd PagesDialog() {
  char* texts[kTexts];
  DialogBuffers buffers;
  if (!buffers.Get(texts, kTexts, kTextSize)) return PagesEnd::NONE;
  // The text fields, in the template's order, take the ids in turn.
  ChainGadgets(kOrder);
  int next = 0;
  for (Gadget* g = kOrder[0]; g; g = g->next) {
    // Buttons and boxes have no StringInfo in special, and skipping them keeps next in step with
    // the slots.
    if (!(g->flags & G_STRING)) continue;
    auto* field = static_cast<StringInfo*>(g->special);
    LoadText(texts[next], kTextSize, kVarPageTexts + next);
    *field = {texts[next], static_cast<int16_t>(kTextSize - 1), 0};
    ++next;
  }
  uint32_t bits = VarGetLong(kVarPageSwitches);
  for (const Switch& s : kSwitches) SetSelected(*s.gadget, bits & s.bit);

  OptionWindow window{"Pages", 67, 20, HELP_PAGES, &layoutFrame};
  Gadget* end = RunOptionDialog(window, kOrder[0]);
  // The buffers belong to this call, so the static records must not keep pointing to them. The
  // entered values are still reachable through texts.
  for (StringInfo& field : info) field.buffer = nullptr;
  // Tested before Confirmed, which is false for null too, so that Esc stays distinct from Cancel.
  if (!end) return PagesEnd::NONE;
  if (!Confirmed(end)) return PagesEnd::CANCEL;

  for (int i = 0; i < kTexts; ++i) StoreText(kVarPageTexts + i, texts[i]);
  // Rebuilt from zero, so a stored bit without a row in kSwitches is dropped. Odd with Backwards
  // gives 1 | 8 = 9.
  bits = 0;
  for (const Switch& s : kSwitches) {
    if (IsSelected(*s.gadget)) bits |= s.bit;
  }
  VarSetLong(kVarPageSwitches, bits);
  return PagesEnd::OK;
}
