/*
 * Shows and stores the sort options as one word in the variable store. The gadgets live for the
 * whole program and carry the choice in their G_SELECTED flags: SortOptionsDialog sets them from
 * the stored word, lets the dialog change them, and builds a new word from them unless the dialog
 * was left. Because flags survive from one run to the next, a cancelled choice would reappear if
 * they were not set again at the start.
 */
#include "filereq/sort_options.h"

#include "core/varstore.h"
#include "filereq/dir_list.h"
#include "help/show_help.h"
#include "help/topics.h"
#include "ui/dialog.h"
#include "ui/items.h"
#include "ui/window.h"

namespace {

constexpr uint16_t kRadio = G_RADIO | G_LATCH | G_TOGGLE;
constexpr uint16_t kCheck = G_CHECK | G_TOGGLE;

TextItem sortByText{nullptr, nullptr, "Sort by...", 2, 2, 0, 0};
TextItem nameLabel{nullptr, nullptr, "&Name", 4, 0, 0, 0};
TextItem extensionLabel{nullptr, nullptr, "&Extension", 4, 0, 0, 0};
TextItem sizeLabel{nullptr, nullptr, "&Size", 4, 0, 0, 0};
TextItem dateLabel{nullptr, nullptr, "&Date", 4, 0, 0, 0};
TextItem filesFirstLabel{nullptr, nullptr, "&Put Files First", 4, 0, 0, 0};
TextItem reverseLabel{nullptr, nullptr, "&Reverse Order", 4, 0, 0, 0};

// Chained through the first member and declared from last to first, so that a gadget can name its
// successor; the chain starts at nameRadio.
Gadget helpButton{nullptr, nullptr, 23, 12, 0, 0, G_HELP, 0, nullptr, 0};
Gadget cancelButton{&helpButton, nullptr, 11, 12, 0, 0, G_CANCEL, 0, nullptr, 0};
Gadget okButton{&cancelButton, nullptr, 2, 12, 0, 0, G_OK, 0, nullptr, 0};
Gadget reverseBox{&okButton, &reverseLabel, 2, 8, 3, 1, kCheck, 0, nullptr, 0};
Gadget filesFirstBox{&reverseBox, &filesFirstLabel, 2, 7, 3, 1, kCheck, 0, nullptr, 0};
Gadget dateRadio{&filesFirstBox, &dateLabel, 13, 5, 3, 1, kRadio, 0, nullptr, 1};
Gadget sizeRadio{&dateRadio, &sizeLabel, 13, 4, 3, 1, kRadio, 0, nullptr, 1};
Gadget extensionRadio{&sizeRadio, &extensionLabel, 13, 3, 3, 1, kRadio, 0, nullptr, 1};
Gadget nameRadio{&extensionRadio, &nameLabel, 13, 2, 3, 1, kRadio, 0, nullptr, 1};

// The index is the SORT_ value of the key, 0 for name to 3 for date, so the order here must match
// that enumeration.
Gadget* const kKeys[] = {&nameRadio, &extensionRadio, &sizeRadio, &dateRadio};

void Select(Gadget* g, bool on) {
  if (on)
    g->flags |= G_SELECTED;
  else
    g->flags &= ~G_SELECTED;
}

}  // namespace

uint16_t SortOptions() {
  return VarGetWord(kVarSortOptions, 0);
}

void SortOptionsDialog() {
  uint16_t options = SortOptions();
  int key = options & SORT_KEY;
  // The key's three bits can hold 4 to 7, which no radio button stands for; such a value selects
  // the name, as CompareEntries sorts it too.
  if (key > SORT_DATE) key = SORT_NAME;
  for (int i = 0; i < 4; ++i) {
    Select(kKeys[i], i == key);
    // The focus starts on the selected key.
    kKeys[i]->attributes = i == key ? GA_FOCUS : 0;
  }
  Select(&reverseBox, options & SORT_REVERSE);
  Select(&filesFirstBox, options & SORT_FILES_FIRST);

  WindowRecord window{};
  window.x = window.y = -1;
  window.width = 33;
  window.height = 16;
  window.title = "Options...";
  if (!WindowOpen(&window, HELP_DOSREQOPTS)) return;
  DrawTexts(&sortByText, window.placedX, window.placedY);
  Gadget* end;
  while ((end = DialogRun(&nameRadio, window.placedX, window.placedY, nullptr)) == &helpButton) {
    ShowHelp(-1);
  }
  WindowClose(&window);
  // Enter on a radio button or a check box ends the dialog as OK does.
  if (!end || end == &cancelButton) return;
  // The word is composed from nothing, so bits other than the key and the two switches do not
  // survive an OK.
  uint16_t chosen = SORT_NAME;
  for (int i = 0; i < 4; ++i) {
    if (kKeys[i]->flags & G_SELECTED) chosen = static_cast<uint16_t>(i);
  }
  if (reverseBox.flags & G_SELECTED) chosen |= SORT_REVERSE;
  if (filesFirstBox.flags & G_SELECTED) chosen |= SORT_FILES_FIRST;
  VarSetWord(kVarSortOptions, chosen);
}
